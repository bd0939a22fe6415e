/*
 * Shared helpers for short effects, tutorials, the display tree and XML searches. An effect puts
 * its movie on a layer and spawns an actor that owns its end, by time or by playing through, so
 * callers need not clean up. A tutorial goes into the profile not when it is opened but when its
 * panel calls back on coming into view. The display-tree helpers walk up through parents or down
 * through children.
 */
#include "core/gUtil.h"

#include <algorithm>
#include <string>

#include "UnitStates/UnitFalling.h"
#include "UnitStates/UnitThrown.h"
#include "core/AchievementMgr.h"
#include "core/ColorTransforms.h"
#include "core/DialogMgr.h"
#include "core/IGame.h"
#include "core/gActorMgr.h"
#include "core/gAutoDeleteMovie.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "core/gTimedActor.h"
#include "engine/ShapeSprite.h"
#include "engine/SoundMgr.h"
#include "engine/gPool.h"
#include "krenn/kMath.h"
#include "platform/display/Library.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "screens/mcTutorialCls.h"
#include "units/gUnit.h"

namespace {

constexpr double NOTICE_SECONDS = 1;
// Divided by FPS, these are distances per frame: 30 and 50 units in a second. They are negated
// where used, because y grows downwards on the stage.
constexpr double NOTICE_RISE = 30.0 / FPS;
constexpr double GOLD_RISE = 50.0 / FPS;

// Needs a running battle, since the actor manager that steps the new actor may be null outside
// one. The same holds for PlayOnce.
gTimedActor& ShowFor(double seconds, const std::shared_ptr<vrMovie>& movie, int layer) {
    IGame::GetLayer(layer).AddChild(movie);
    auto& actor = IGame::Game()->GetActorMgr()->Spawn<gTimedActor>();
    actor.InitTimedActor(movie, seconds);
    return actor;
}

gAutoDeleteMovie& PlayOnce(const std::shared_ptr<vrMovie>& movie, int layer, Vec2 position) {
    movie->SetPosition(position);
    // The effect lies on top of its layer, so it must let clicks through to what is below.
    movie->mouseEnabled = movie->mouseChildren = false;
    IGame::GetLayer(layer).AddChild(movie);
    auto& actor = IGame::Game()->GetActorMgr()->Spawn<gAutoDeleteMovie>();
    actor.Initialize(movie);
    return actor;
}

void ShowRisingNotice(std::string_view className, double x, double y) {
    gTimedActor& notice = ShowFor(NOTICE_SECONDS, Library::Create<vrMovie>(className), LAYER_FOREGROUND);
    notice.SetPosition(x, y);
    notice.SetVelocity2(0, -NOTICE_RISE);
}

// A panel of that picture on the parent, where each picture is always opened: while the profile has not seen
// it, it waits to come into view.
bool IsOnItsWay(std::string_view picture, const Sprite& parent) {
    // Looks at the parent's direct children only, so a panel opened on another parent is not
    // found.
    return std::ranges::any_of(parent.Children(), [picture](const std::shared_ptr<DisplayObject>& child) {
        const auto* panel = dynamic_cast<const mcTutorialCls*>(child.get());
        return panel && panel->Picture() == picture;
    });
}

// A tutorial counts as seen from the moment it comes into view, and that is saved at once, so that one the
// player never saw is not lost: closed with the game, or with its battle while it waited its turn. One that
// was waiting as its battle was won or lost would come into view under the result: it goes unseen.
bool MarkSeen(const std::string& picture, bool bOfBattle) {
    gGame& game = *IGame::Game();
    if (bOfBattle && game.IsGameOver()) return false;
    gGameData& profile = *game.GetGameData();
    // The insertion reports true only for a new name, so the game is saved once per picture,
    // however often this runs.
    if (profile.TutorialsOpened.insert(picture).second) game.SaveGame(profile.SaveSlot);
    return true;
}

}  // namespace

namespace gUtil {

void CreateExplosion(double x, double y) {
    const auto movie = std::dynamic_pointer_cast<vrMovie>(gPool::GetInstance().GetFreeObj("mcExplosion"));
    // A movie from the pool may have been played before, so it is started again from its first
    // frame.
    movie->PlayFrom(1);
    movie->SetRotation(kMath::RandomRange(0, 360));
    PlayOnce(movie, LAYER_FOREGROUND, {x, y}).bPooledMovie = true;
    SoundMgr::GetInstance().PlaySound("explosion");
}

void CreateInstantKillSkull(double x, double y) {
    ShowRisingNotice("mcDeathSkull", x, y);
}

void CreateHitMissText(double x, double y) {
    ShowRisingNotice("mcMissText", x, y);
}

Graphics& CreateTimedDebugGraphics(double seconds) {
    // The drawing belongs to the movie, so the caller should draw at once and not keep the
    // reference beyond the given time.
    return ShowFor(seconds, std::make_shared<vrMovie>(), LAYER_OBJECT).GetMovie()->GetGraphics();
}

gAutoDeleteMovie& PlayMovieOnce(std::string_view className, int layer, Vec2 position) {
    return PlayOnce(Library::Create<vrMovie>(className), layer, position);
}

gAutoDeleteMovie& ShowBonusGold(int gold, int layer, Vec2 position) {
    gAutoDeleteMovie& label = PlayMovieOnce("sprBonusGold", layer, position);
    for (const char* field : {"txtGold", "txtShadow"}) {
        label.GetMovie()->Child<TextField>(field).SetText("+" + std::to_string(gold));
    }
    label.SetVelocity2(0, -GOLD_RISE);
    return label;
}

void AcvDeathOnAirIncrement(gUnit* unit) {
    if (unit->GetParty() != PARTY_ENEMY || !unit->IsDead()) return;
    // The state has to be asked while the unit is still in it: call this after the blow that
    // kills, but before the unit lands or changes state.
    if (!unit->IsInState<UnitThrown>() && !unit->IsInState<UnitFalling>()) return;
    const gGame& game = *IGame::Game();
    if (!game.GetGameData()->Achievements.contains(ACV_DEATHONAIR)) {
        game.GetAchievementMgr()->IncrementCounter(ACV_DEATHONAIR, 1);
    }
}

bool OpenTutorial(std::string_view picture, Sprite& parent, bool bQueue) {
    gGame& game = *IGame::Game();
    gGameData& profile = *game.GetGameData();
    if (profile.TutorialsOpened.contains(std::string(picture))) return false;
    if (IsOnItsWay(picture, parent)) return true;

    const auto panel = parent.AddNew<mcTutorialCls>();
    panel->InitTutorial(Library::Create(picture));
    panel->ShowHero(profile.HeroType);
    // The callback runs later, when the picture argument may be gone, so it takes the name from
    // the panel. Whether the tutorial belongs to a battle is settled now, at opening: one opened
    // after the battle is over still counts as seen, while one that was waiting when the battle
    // ended does not.
    panel->ComesIntoViewCb = [shown = panel->Picture(),
                              bOfBattle = game.GetActorMgr() && !game.IsGameOver()] {
        return MarkSeen(shown, bOfBattle);
    };
    if (bQueue) game.GetDialogMgr()->AddDialog(panel);
    return true;
}

bool OpenTutorial(std::string_view picture) {
    return OpenTutorial(picture, IGame::GetLayer(LAYER_GUI));
}

void EnableButton(SimpleButton& button, bool bEnabled) {
    button.enabled = button.mouseEnabled = bEnabled;
    button.colorTransform = bEnabled ? COLORTRANSF_DEFAULT : COLORTRANSF_GREY;
}

void MoveChildren(Sprite& source, Sprite& target, bool bRecursive) {
    // The count is taken before the target grows, and the loop runs backwards because a child that
    // moves over leaves the source and would shift the indexes after it. With 5 source children
    // and 3 in the target, 4 and 3 move over, then 2, 1 and 0 pass on their visibility.
    const int numTargetChildren = target.NumChildren();
    for (int i = source.NumChildren() - 1; i >= 0; --i) {
        DisplayObject& from = source.ChildAt(i);
        if (i >= numTargetChildren) {
            target.AddChild(from.Shared());
            continue;
        }
        DisplayObject& to = target.ChildAt(i);
        to.visible = from.visible;
        if (bRecursive && from.AsSprite() && to.AsSprite())
            MoveChildren(*from.AsSprite(), *to.AsSprite(), true);
    }
}

ShapeSprite* FindCollisionShape(Sprite& container) {
    if (auto* marker = dynamic_cast<ShapeSprite*>(&container)) return marker;
    // A marker deep inside an earlier child wins over a later child that is a marker itself.
    for (const auto& child : container.Children()) {
        Sprite* inner = child->AsSprite();
        if (ShapeSprite* marker = inner ? FindCollisionShape(*inner) : nullptr) return marker;
    }
    return nullptr;
}

double GetGlobalRotation(const DisplayObject& object, bool bIgnoreMirror) {
    double degrees = 0;
    for (const DisplayObject* level = &object; level; level = level->Parent()) {
        const bool bMirrored = !bIgnoreMirror && level->scaleX < 0;
        // A mirrored level flips the x axis of all it holds, turning an angle a into 180 - a
        // before its own rotation is added. An object at 30 degrees in a parent mirrored and
        // turned by 10 gives 10 + (180 - 30) = 160; with mirroring ignored it gives 40.
        degrees = level->Rotation() + (bMirrored ? 180 - degrees : degrees);
    }
    return degrees;
}

double GlobalToLocalRotation(double degrees, const DisplayObject& object, bool bIgnoreMirror) {
    const double rotation = GetGlobalRotation(object, bIgnoreMirror);
    // Inside a mirrored object angles run the other way. For an object at 30 degrees, a direction
    // of 50 is 20 locally, or -20 if the object is mirrored. Only its own scaleX decides the sign,
    // not that of its parents.
    return object.scaleX < 0 ? rotation - degrees : degrees - rotation;
}

Clip* GetParentActorMovie(DisplayObject& object) {
    for (DisplayObject* level = &object; level; level = level->Parent()) {
        // A clip whose owner is something other than an actor is passed over, and the climb goes
        // on.
        auto* clip = dynamic_cast<Clip*>(level);
        if (clip && clip->OwnerAs<gActor>()) return clip;
    }
    return nullptr;
}

pugi::xml_node FindElemWithAttributeValue(const pugi::xml_node& parent, const char* tag,
                                          const char* attribute, std::optional<std::string_view> value) {
    for (const pugi::xml_node element : parent.children(tag)) {
        // A missing attribute reads as empty text, so elements without it are skipped too, even
        // when no value is asked for.
        const std::string_view text = element.attribute(attribute).value();
        if (!text.empty() && (!value || text == *value)) return element;
    }
    return {};
}

}  // namespace gUtil
