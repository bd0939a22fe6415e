/*
 * Takes a tower from its building site through its upgrades to its sale. InitTower and
 * StartUpgrade start a gTowerConstructing, whose callback leads through OnFinishConstruction to
 * CreateTower or UpgradeTower, depending on m_state. These set m_curLevel before they hand a fresh
 * clip to AddStory, because the garrison code reads the level from there. A level beyond the last
 * story skips the construction and only improves the units.
 */
#include "towers/gTower.h"

#include <algorithm>
#include <numeric>

#include "core/Emitters.h"
#include "core/gActorMgr.h"
#include "core/gAutoDeleteMovie.h"
#include "core/gGameData.h"
#include "core/gUtil.h"
#include "engine/ShapeSprite.h"
#include "engine/SoundMgr.h"
#include "towers/Overlays.h"
#include "towers/gTowerConstructing.h"
#include "towers/gTowerDesc.h"
#include "towers/gTowerSpot.h"
#include "units/gUnit.h"
#include "world/gLevelDesc.h"

namespace {

constexpr const char* BUILD_LINE = "build_line";

// What the first tower of each early campaign level explains.
constexpr std::array LEVEL_TUTORIALS = {"sprTowerTut", "sprTowerLv2Tut", "sprTowerLv3Tut", "sprTowerLv4Tut",
                                        "sprTowerLv5Tut"};

std::shared_ptr<vrMovie> CreateStoryClip(const gTowerDesc& desc, int level) {
    return Library::Create<vrMovie>(desc.Sprites.at(static_cast<std::size_t>(level)));
}

// Strips the path markers and shapes from a clip that is only shown while it rises. It runs from
// the back, as each removal shifts the children behind it.
void CleanupTowerMovie(Sprite& clip) {
    for (int i = clip.NumChildren() - 1; i >= 0; --i) {
        DisplayObject* child = &clip.ChildAt(i);
        if (dynamic_cast<sprPathNode*>(child) || dynamic_cast<ShapeSprite*>(child)) child->RemoveFromParent();
    }
}

void InsertBehind(const std::shared_ptr<vrMovie>& clip, vrMovie& front) {
    clip->Depth = front.Depth;
    // Taking the old clip's index pushes that clip up by one and leaves the new one beneath it.
    // The old clip must still have its parent.
    front.Parent()->AddChildAt(clip, front.Parent()->ChildIndex(front));
    IGame::GetInstance()->AddToSortList(*clip);
}

void OpenTutorials() {
    const auto level = static_cast<std::size_t>(IGame::Game()->GetGameData()->CurLevel);
    if (level < LEVEL_TUTORIALS.size()) gUtil::OpenTutorial(LEVEL_TUTORIALS[level]);
    if (level == 0) gUtil::OpenTutorial("sprStartWaveTut");
}

}  // namespace

void gTower::InitTower(gTowerSpot* spot, double x, double y, std::shared_ptr<const gTowerDesc> towerDesc) {
    m_towerDesc = std::move(towerDesc);
    m_towerSpot = spot;
    m_tooltip = Overlays::Create("sprTowerTooltip");
    const bool bMelee = GetGarrisonDesc()->AttackType == ATTACK_MELEE;
    m_targetPriority = bMelee ? TARGETING_MINIONSANDGIANTS : TARGETING_MOSTVULNERABLE;

    const auto clip = CreateStoryClip(*m_towerDesc, 0);
    IGame::GetLayer(LAYER_OBJECT).AddChild(clip);
    CleanupTowerMovie(*clip);
    const Rect bounds = clip->LocalBounds();
    // Measured from the origin even where the bounds don't reach it: a top of -50 and a bottom of
    // -5 give 50, so the window starts at y - 51.
    const double heightWithOrigin = std::max(bounds.Bottom(), 0.0) - std::min(bounds.y, 0.0);
    StartConstruction(clip, {x, y}, y - heightWithOrigin - 1, bounds.height);
}

void gTower::StartUpgrade() {
    gGame& game = *IGame::Game();
    // Paid before the level rises, as GetUpgradePrice reads the entry after m_curLevel. Callers
    // must have checked HasNextLevel and the gold, which the menu does through its button.
    game.SetCurMoney(game.GetCurMoney() - GetUpgradePrice());
    if (m_curLevel + 1 >= MAX_TOWER_STORY) {
        UpgradeTower();
        return;
    }

    // The new clip shows the whole tower, but only what lies above its build line is seen rising.
    m_state = STATE_UPGRADING;
    const auto clip = CreateStoryClip(*m_towerDesc, m_curLevel + 1);
    InsertBehind(clip, *m_movie);
    CleanupTowerMovie(*clip);
    DisplayObject& buildLine = clip->Child(BUILD_LINE);
    // With a top of -120 and a build line at -80, the window starts 120 above the tower's base and
    // is 40 high.
    const double top = clip->LocalBounds().y;
    StartConstruction(clip, GetPosition(), m_movie->y + top, buildLine.y - top);
    buildLine.RemoveFromParent();
}

void gTower::StartConstruction(std::shared_ptr<vrMovie> clip, Vec2 base, double maskTop, double maskHeight) {
    auto& construction = IGame::Game()->GetActorMgr()->Spawn<gTowerConstructing>();
    construction.FinishedCb = [this] { OnFinishConstruction(); };
    construction.InitTowerConstructing(std::move(clip), m_towerDesc->BuildTime, base.x, base.y, maskTop,
                                       maskHeight);
    SoundMgr::GetInstance().PlaySound("construction");
}

void gTower::OnFinishConstruction() {
    // A tower marked for deletion while its story was rising puts up nothing.
    if (bDelete) return;
    if (m_state == STATE_BUILDING) {
        CreateTower();
        OpenTutorials();
    } else if (m_state == STATE_UPGRADING) {
        UpgradeTower();
    }
}

void gTower::CreateTower() {
    m_state = STATE_READY;
    m_curLevel = 0;

    const auto clip = CreateStoryClip(*m_towerDesc, 0);
    clip->SetPosition(m_towerSpot->GetPosition());
    clip->Depth = clip->y - GROUND_WIDTH - 0.1;  // just behind the farthest lane
    Overlays::Show(*clip, LAYER_OBJECT);
    // y grows downwards, so the lower marker minus the upper one gives a positive height.
    m_storyHeight = clip->Child("node1").y - clip->Child("node2").y;
    AddStory(clip);
}

void gTower::UpgradeTower() {
    m_state = STATE_READY;
    ++m_curLevel;

    // With four stories, level index 4 brings neither a clip nor new units, and only the loop
    // below takes effect.
    if (m_curLevel < MAX_TOWER_STORY) {
        const auto clip = CreateStoryClip(*m_towerDesc, m_curLevel);
        if (DisplayObject* buildLine = clip->FindChild(BUILD_LINE)) buildLine->RemoveFromParent();
        clip->SetPosition(GetPosition());
        // The new clip is placed through the old one's parent, so the old one is hidden only
        // afterwards.
        InsertBehind(clip, *m_movie);
        m_movie->stop();
        Overlays::Hide(*m_movie);
        AddStory(clip);
    }

    for (gUnit* unit : m_units) {
        if (unit->IsDeadOrDeleted()) continue;
        const gPathEdge* edge = unit->GetCurMapEdge();
        if (edge && edge->Room > ROOM_INSIDE) StartEmitter("Levelup", unit->GetWorldPos(), 0);
        unit->ReinitializeUnit(GetGarrisonDesc());
    }
}

void gTower::AddStory(std::shared_ptr<vrMovie> clip) {
    m_movie = std::move(clip);
    m_movie->owner = this;
    // One body serves all the stories. The path segment must be there before the units, which are
    // placed on its nodes.
    if (!m_body) CreateBody();
    AddShape();
    AddPathSegment();
    CreateLevelUnits();
}

std::shared_ptr<const gUnitDesc> gTower::GetGarrisonDesc() const {
    // InitTower asks while the level is still -1, and gets the first level's unit.
    return IGame::Game()->GetGameData()->GetUnitDesc(m_towerDesc->UnitName, std::max(m_curLevel, 0));
}

bool gTower::HasNextLevel() const {
    const auto& caps = IGame::Game()->GetLevelDesc()->TowerLevels;
    const auto cap = caps.find(m_towerDesc->Name);
    // A type that the battle doesn't list can't be upgraded. A cap of 3 allows level indices 0 to
    // 2, so a tower at 2 has no next level.
    return cap != caps.end() && m_curLevel + 1 < std::min(cap->second, NUM_TOWER_LEVELS);
}

int gTower::GetUpgradePrice() const {
    return m_towerDesc->Cost.at(static_cast<std::size_t>(m_curLevel + 1));
}

int gTower::GetSellingPrice() const {
    const auto& cost = m_towerDesc->Cost;
    // Half the cost of the levels reached, rounded down: 70 and 55 at level index 1 give 125 / 2 =
    // 62.
    return std::accumulate(cost.begin(), cost.begin() + (m_curLevel + 1), 0) / 2;
}

void gTower::Sell() {
    // Keeps a second call from paying the refund again.
    if (bDelete) return;
    RemoveClimbingUnits();
    const int refund = GetSellingPrice();
    ShowRefund(refund);
    bDelete = true;
    IGame::Game()->SetCurMoney(IGame::Game()->GetCurMoney() + refund);
    SoundMgr::GetInstance().PlayOnce("coins");
    m_towerSpot->Enable(true);
}

void gTower::ShowRefund(int gold) const {
    const Vec2 top = m_movie->LocalToGlobal({0, -Overlays::MENU_LIFT - m_storyHeight * (m_curLevel + 1)});
    vrMovie& flyer = *gUtil::ShowBonusGold(gold, LAYER_GUI, top).GetMovie();
    const Rect box = flyer.LocalBounds();
    // Centred on `top`, then pushed in until the whole box is on the screen. A box from -20 to 20
    // keeps x between 20 and SCREEN_WIDTH - 20.
    flyer.x = std::clamp(top.x - box.Centre().x, -box.x, SCREEN_WIDTH - box.Right());
    flyer.y = std::clamp(top.y, -box.y, SCREEN_HEIGHT - box.Bottom());
}

void gTower::Update() {
    RespawnUnits();
    if (IGame::Game()->ScreenIsScrolled()) FollowScrolling();
}
