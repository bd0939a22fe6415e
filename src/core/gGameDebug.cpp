// The keys and commands that help with development.

#include <box2d/b2_world.h>

#include "UnitStates/UnitGotoGoal.h"
#include "core/PhysicsDebugDraw.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/Numbers.h"
#include "platform/Random.h"
#include "screens/TextCooldownBtn.h"
#include "screens/mcHUDCls.h"
#include "units/gUnit.h"
#include "units/gUnitMgr.h"
#include "units/gUnitSkill.h"
#include "world/EnemySpawning.h"
#include "world/gMap.h"
#include "world/gPathNode.h"

namespace {

constexpr int GOLD_GIFT = 500;

void SpawnOrc(const gMap& map, std::size_t entryIndex) {
    // On a map with a single entry, the key for the second one does nothing.
    if (entryIndex >= map.GetEntryNodes().size()) return;
    const gPathNode& entry = *map.GetEntryNodes()[entryIndex];
    gUnit& orc = SpawnEnemy(EnemyDesc("Orc"), entry.Position);
    // The orc gets its edge of the path before it enters the state that walks it to the goal.
    orc.StandOn(entry.GetFirstEdge(), entry.Position);
    orc.GetRootState().Enter<UnitGotoGoal>();
}

void EndCooldowns(mcHUDCls& hud, gUnit* hero) {
    for (TextCooldownBtn* button : {hud.windBtn, hud.meteorBtn, hud.berserkBtn, hud.lightningBtn}) {
        if (button->visible) button->SetEnable(true);
    }
    // The hero is null while it waits to respawn; its skill and button are then left alone.
    if (gUnitSkill* skill = hero ? hero->GetFirstSkill() : nullptr) {
        skill->ForceCooldown();
        hud.stunBtn->SetEnable(true);
    }
}

void KillEnemies(const gUnitMgr& units) {
    // Walks a copy of the list, so the loop holds even if a kill changes the manager's own.
    for (gUnit* unit : std::vector(units.GetUnits())) {
        if (unit->GetParty() == PARTY_ENEMY) unit->Kill();
    }
}

}  // namespace

void gGame::OnDebugKey(const Event& event) {
    switch (event.character) {
    case 'I': SpawnOrc(*m_map, 0); break;
    case 'O': SpawnOrc(*m_map, 1); break;
    case 'G': SetCurMoney(GetCurMoney() + GOLD_GIFT); break;
    case 'C': EndCooldowns(*m_hud, m_hero); break;
    case 'N': m_bDrawPath = !m_bDrawPath; break;
    case 'P': SetPause(!m_bPaused); break;
    case 'R': InitGame(m_gameData->CurLevel); break;
    case '0': KillEnemies(*m_unitMgr); break;
    case 'Y':
        // The world keeps just a raw pointer to the drawer, so it has to be told straight after
        // each change; the second press destroys the drawer and passes null.
        m_debugDraw = m_debugDraw ? nullptr : std::make_unique<PhysicsDebugDraw>(m_debugSpr->GetGraphics());
        m_world->SetDebugDraw(m_debugDraw.get());
        break;
    case '/': {
        // The earlier result may be no stars, but a victory has at least one: draws of 0 give 0
        // and 1.
        const int previousStars = ToInt(Random::Next() * (MAX_STARS + 1));
        ShowVictory(ToInt(Random::Next() * MAX_STARS) + 1, previousStars);
        break;
    }
    default: break;
    }

    // Asked for after the switch, so it is the selection as the key above has left it.
    gUnit* selected = GetSelectedUnit();
    if (!selected) return;
    if (event.character == 'X') selected->ToggleDebugText();
    if (event.character == 'K') selected->Kill();
    if (event.key == Key::Backspace) selected->bDelete = true;
}

void gGame::ProcessCommand(std::string_view line) {
    const std::vector<std::string_view> words = Split(line, ' ');
    // The word matches in either case. "honor 50" sets 50, while "honor" alone and "honor -5" both
    // set 0.
    if (words.empty() || ToUpper(words[0]) != "HONOR") return;
    // A save with negative honour would be taken for a damaged one.
    m_gameData->HonorPts = words.size() > 1 ? std::max(LeadingInt(words[1]).value_or(0), 0) : 0;
    // Saved at once, so the new honour outlasts the session.
    SaveGame(m_gameData->SaveSlot);
}
