/*
 * Turns two constant tables into registrations: one tower description per row for the data bank,
 * and one sound group per row for the sound manager. The rows are filled by position, so the order
 * of a struct's fields must match its table.
 */
#include "core/BuiltIns.h"

#include "core/gDataBank.h"
#include "engine/SoundMgr.h"
#include "towers/gTowerDesc.h"

namespace {

constexpr double CONSTRUCTION_SECONDS = 1.5;

struct TowerRow {
    const char* Name;
    const char* StoryClip;  // followed by the story's number
    // One price per level. A row with too few would still compile and leave the rest at zero.
    std::array<int, NUM_TOWER_LEVELS> Cost;
    double AttackRadius;
    int FirstGarrison;
    // Empty for the mage and cannon towers, and passed on empty, which is distinct from a delay of
    // zero.
    std::optional<double> RespawnDelay;
};

constexpr TowerRow TOWERS[] = {
    {TOWER_SWORDSMAN, "mcTower", {65, 120, 240, 420, 720}, 100, 3, 10},
    {TOWER_ARCHER, "mcArcherTower", {70, 150, 260, 480, 860}, 150, 1, 3},
    {TOWER_MAGE, "mcMageTower", {85, 180, 320, 555, 940}, 170, 1, std::nullopt},
    {TOWER_CANNON, "mcSiegeTower", {120, 245, 425, 730, 1240}, 170, 1, std::nullopt},
};

struct SoundGroupRow {
    const char* Name;
    unsigned MaxInstances;
    bool bLimited;  // refused while the battle is already loud
    int GapMs;
};

// The three groups held to one instance are also those with no gap, and none of them is refused
// for loudness.
constexpr SoundGroupRow SOUND_GROUPS[] = {
    {"arrow_fly", 2, true, 500},    {"arrow_fly2", 2, true, 500},
    {"arrow_fly3", 2, true, 500},   {"sword_slash", 2, true, 500},
    {"sword_slash2", 2, true, 500}, {"sword_slash3", 2, true, 500},
    {"magic1", 2, true, 500},       {"magic2", 2, true, 500},
    {"magic3", 2, true, 500},       {"cannon1", 6, true, 800},
    {"construction", 2, true, 800}, {"axe", 2, true, 800},
    {"big_axe", 2, true, 800},      {"bite", 2, true, 800},
    {"smack", 2, true, 800},        {"ghost_attack", 2, true, 800},
    {"hit", 2, true, 800},          {"big_sword", 2, true, 800},
    {"explosion", 2, true, 500},    {"fire", 1, false, 0},
    {"wind", 1, false, 0},          {"explosion2", 2, false, 500},
    {"magic4", 2, false, 500},      {"explosion_loud", 2, false, 500},
    {"transform", 2, false, 500},   {"teleport", 2, false, 500},
    {"body_fall", 3, false, 500},   {"flying_castle_engine", 1, false, 0},
    {"parachute", 3, true, 500},
};

}  // namespace

void AddBaseTowerDescs(gDataBank& bank) {
    for (const TowerRow& row : TOWERS) {
        // A new description for each row, since the bank is handed the pointer itself.
        auto desc = std::make_shared<gTowerDesc>();
        desc->Name = desc->UnitName = row.Name;
        desc->BuildTime = desc->UpgradeTime = CONSTRUCTION_SECONDS;
        desc->Cost = row.Cost;
        desc->AttackRadius = row.AttackRadius;
        desc->RespawnDelay = row.RespawnDelay;
        // Each story brings a unit. The last level adds neither.
        for (std::size_t story = 0; story < MAX_TOWER_STORY; ++story) {
            // Stories count from 0 but clip names from 1, so "mcTower" gives "mcTower1" to
            // "mcTower4".
            desc->Sprites[story] = row.StoryClip + std::to_string(story + 1);
            // The swordsman row gives 3, 1, 1 and 1, six units in all; the other rows give four.
            desc->NumUnits[story] = story == 0 ? row.FirstGarrison : 1;
        }
        bank.AddTowerDesc(std::move(desc));
    }
}

void AddBattleSoundGroups(SoundMgr& sounds) {
    for (const SoundGroupRow& row : SOUND_GROUPS) {
        // Every group here joins GROUP_SFX, whatever its own limits.
        sounds.AddSoundGrp2(row.Name, row.MaxInstances, SoundMgr::GROUP_SFX, row.bLimited, row.GapMs);
    }
}
