/*
 * Builds small trees of sprites under the one shared stage, feeds it points and mouse input, and
 * reads back positions, targets and text layout. Listeners append to one log, so a single string
 * shows which events arrived, in what order, and which did not.
 */
#include "platform/display/Stage.h"

#include "PlatformTest.h"
#include "platform/display/Graphics.h"
#include "platform/display/Picture.h"
#include "platform/display/TextField.h"

namespace {

class StageTest : public PlatformTest {
protected:
    std::shared_ptr<Sprite> AddBox(Sprite& parent, const char* name, const Rect& box) {
        auto sprite = parent.AddNew<Sprite>();
        sprite->name = name;
        sprite->GetGraphics().DrawRect(box, Fill{});
        return sprite;
    }

    void Log(DisplayObject& object, EventType type, const std::string& entry) {
        object.AddListener(type, m_owner, [this, entry](Event&) { m_log += entry + ' '; });
    }

    Stage& m_stage = Stage::Get();
    Lifetime m_owner;
    std::string m_log;
};

TEST_F(StageTest, TransformsReadBackAsSetAndBoundsFollowThem) {
    const auto box = AddBox(m_stage, "box", {0, 0, 20, 10});
    box->scaleX = -1;
    box->SetRotation(450);
    EXPECT_EQ(box->scaleX, -1);
    EXPECT_EQ(box->Rotation(), 90);
    EXPECT_NEAR(box->Height(), 20, 1e-9);
    // The mirroring comes before the turn: (20, 0) goes to (-20, 0) and then to (0, -20).
    EXPECT_NEAR(box->LocalToGlobal({20, 0}).y, -20, 1e-9);

    // A turn of 270 with scaleY at -1 gives the same matrix, so SetMatrix has to settle on the
    // mirrored x.
    Sprite copy;
    copy.SetMatrix(box->GetMatrix());
    EXPECT_EQ(copy.scaleX, -1);
    EXPECT_EQ(copy.Rotation(), 90);
}

TEST_F(StageTest, MouseFlagsDecideTheTarget) {
    AddBox(m_stage, "behind", {0, 0, 100, 100});
    const auto panel = AddBox(m_stage, "panel", {0, 0, 50, 50});
    AddBox(*panel, "button", {0, 0, 10, 10});
    EXPECT_EQ(m_stage.MouseTargetAt({5, 5}).name, "button");
    panel->mouseEnabled = false;
    EXPECT_EQ(m_stage.MouseTargetAt({5, 5}).name, "button");
    // The disabled panel lets the point through to what lies behind it, though its button still
    // takes hits.
    EXPECT_EQ(m_stage.MouseTargetAt({30, 30}).name, "behind");
    panel->mouseChildren = false;
    EXPECT_EQ(m_stage.MouseTargetAt({5, 5}).name, "behind");
    panel->mouseEnabled = true;
    // With its children off but itself enabled, the panel takes the hits on its button.
    EXPECT_EQ(m_stage.MouseTargetAt({5, 5}).name, "panel");
}

TEST_F(StageTest, EventsBubbleOnceAndAButtonMayRemoveItself) {
    const auto panel = AddBox(m_stage, "panel", {0, 0, 50, 50});
    std::weak_ptr<Sprite> button = AddBox(*panel, "button", {0, 0, 10, 10});
    Log(*button.lock(), EventType::MouseDown, "button");
    // The same owner's second listener for this event on this button adds no entry to the log.
    Log(*button.lock(), EventType::MouseDown, "twice");
    Log(*panel, EventType::MouseDown, "panel");
    Log(*panel, EventType::RollOut, "left");
    Log(m_stage, EventType::MouseDown, "stage");
    Log(m_stage, EventType::Click, "unheard");
    button.lock()->AddListener(EventType::Click, m_owner, [](Event& event) {
        event.currentTarget->RemoveFromParent();
        event.StopPropagation();
    });

    m_stage.MouseMove({5, 5});
    m_stage.MouseDown();
    m_stage.MouseUp();
    // Removed from within its own listener, the button must outlive the event; it is released once
    // a frame has run.
    EXPECT_FALSE(button.expired());
    RunFrames(1);
    EXPECT_TRUE(button.expired());
    m_stage.MouseMove({90, 90});
    EXPECT_EQ(m_log, "button panel stage left ");
}

TEST_F(StageTest, AShapeIsHitOnlyWhereItIsDrawn) {
    const auto shield = m_stage.AddNew<Picture>("appIcon");
    EXPECT_TRUE(shield->HitTestShape({32, 32}));
    EXPECT_TRUE(shield->HitTestBox({2, 60}));
    EXPECT_FALSE(shield->HitTestShape({2, 60}));
}

TEST_F(StageTest, TextWrapsAndShrinksToStayInItsBox) {
    TextField field({.size = 16, .bWordWrap = true});
    field.SetHtmlText(
        "Soldiers <font color=\"#ff0000\">climb</font> giants &amp; strike<br>their weak points");
    EXPECT_EQ(field.Text(), "Soldiers climb giants & strike\ntheir weak points");
    // The first word and its space take 0 to 8, and tags do not count, so 9 is the c of the
    // coloured word.
    EXPECT_EQ(field.Layout().letters[9].color, 0xFF0000u);

    // A height of 0 sets no limit, so the text wraps at its full size.
    field.SetBox(100, 0);
    EXPECT_EQ(field.Layout().format.size, 16);
    EXPECT_LE(field.TextWidth(), 100);
    EXPECT_GT(field.TextHeight(), 60);
    field.SetBox(100, 40);
    EXPECT_LT(field.Layout().format.size, 16);
    EXPECT_LE(field.TextHeight(), 44);
}

}  // namespace
