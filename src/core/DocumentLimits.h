#pragma once

#include <array>
#include <utility>

#include "core/Constants.h"
#include "krenn/vrEmitterDesc.h"
#include "platform/CheckedXml.h"

// What the game can play, for every number that its tables, levels and maps give. The documents hold far
// less than these bounds; the bounds only keep out what would overflow, never end, never be seen or not fit
// in a battle. Speeds and rates are per second, as the documents write them. Each row of a document's table
// names its range here; the map of the code says where each table is.

// Units.
inline constexpr int MAX_UNIT_LEVEL = 9;
inline constexpr Range UNIT_LEVEL{0, MAX_UNIT_LEVEL};
inline constexpr Range HIT_POINTS{1, 10'000'000};
inline constexpr Range REGENERATION{0, 100'000};
inline constexpr Range CASTLE_DAMAGE{0, MAX_PLAYER_HP};
// A unit steers at its point anew each step and takes it as reached within 3 pixels, so that a step longer
// than 6 would hop across it for ever. A rush adds half to the speed: the fastest step is then 5 pixels.
// Slower than the least never arrives.
inline constexpr Range WALKING_SPEED{1, 100};
inline constexpr Range CLIMBING_SPEED{1, 100};  // every unit but a giant climbs
inline constexpr Range ATTACK_DAMAGE{0, 10'000'000};
inline constexpr Range ATTACK_RADIUS{0, 5000};
inline constexpr Range ATTACK_COOLDOWN{0, 3600};
inline constexpr Range KILL_REWARD{0, 1'000'000};
inline constexpr Range VULNERABILITY{0, 100};
inline constexpr Range PROJECTILE_SPEED{0, 10'000};
inline constexpr Range PROJECTILE_TURN{-36'000, 36'000};
inline constexpr Range RATING{-1, 1};
inline constexpr Range AILMENT_FRACTION{-1, 100};
// An ailment of speed only slows, and all of them together by at most half: with the hero's frost on top, a
// unit still moves forwards.
inline constexpr Range SLOWING{-0.5, 0};
inline constexpr Range AILMENT_SECONDS{0, 3600};

// Upgrades and prices, in honour; changes are per cent of the base value.
inline constexpr Range PRICE{0, 1'000'000};
inline constexpr Range PER_CENT_CHANGE{-100, 10'000};
// As an upgrade writes them: a projectile's speed change is divided by the frame rate like any speed.
inline constexpr Range WRITTEN_CHANGE{-100.0 * FPS, 10'000.0 * FPS};
// Each level that the upgrade screens offer, and no other: an upgrade of a level beyond them is never bought.
inline constexpr Range TOWER_UPGRADE_LEVEL{0, NUM_TOWER_UPGRADE_LEVELS - 1};
inline constexpr Range GENERAL_UPGRADE_LEVEL{0, NUM_GENERAL_UPGRADE_LEVELS - 1};
// A general upgrade sets a field of the player's profile, which every save writes and reads back within these
// bounds: a value beyond them would make the next save unreadable. A chance is a fraction of 1.
inline constexpr Range PROFILE_STRENGTH{0, 100'000};
inline constexpr Range PROFILE_SECONDS{0, 3600};
inline constexpr Range PROFILE_CHANCE{0, 1};

// Emitters: the engine's own table names their ranges beside it (PARTICLE_NUMBER, SPAWN_RATE), since the
// engine knows nothing of the game.

// Levels. A wave brings all its units onto the map at once.
inline constexpr Range START_GOLD{0, 1'000'000};
inline constexpr Range TOWER_CAP{0, NUM_TOWER_LEVELS};
inline constexpr int MAX_WAVES = 200;
inline constexpr int MAX_GROUP_UNITS = 200;
inline constexpr int MAX_WAVE_UNITS = 400;
inline constexpr int MAX_LEVEL_UNITS = 5000;
// A giant costs a battle far more than a unit: its limbs touch the towers, the ground and one another. Fifty
// of them at once take a third of a step's time, and four hundred would freeze the field.
inline constexpr int MAX_WAVE_GIANTS = 20;
inline constexpr int MAX_LEVEL_GIANTS = 60;
inline constexpr Range GROUP_UNITS{1, MAX_GROUP_UNITS};  // the battle ends as the last unit falls
inline constexpr Range UNIT_DISTANCE{0, 5000};
inline constexpr Range STARTING_OFFSET{0, 5000};
// A wave's units wait in line behind their entries, and the last walks all of it before it enters.
inline constexpr double MAX_WAVE_LINE = 20'000;
inline constexpr Range WAVE_DELAY{0, 3600};
inline constexpr Range FIRST_WAVE_DELAY{0, 1e9};  // never counted: the first wave waits for the player
inline constexpr Range RIDERS{1, 20};
inline constexpr Range RIDER_OFFSET{-2000, 2000};

// Maps, in world pixels and degrees.
inline constexpr Range COORDINATE{-20'000, 20'000};
inline constexpr double MIN_LINK_LENGTH = 1;
// A post's guards stand side by side, and each of them watches every other of its gang.
inline constexpr int MAX_POST_GUARDS = 10;
inline constexpr int MAX_GUARDIAN_POSTS = 50;
// The path graph is walked depth first, one call a node.
inline constexpr int MAX_PATH_NODES = 2000;
inline constexpr int MAX_LINKS = 10'000;
inline constexpr Range ROTATION{-3600, 3600};
inline constexpr Range SCALE{-100, 100};
inline constexpr Range DEPTH{-1e12, 1e12};
inline constexpr Range ROOM{-1'000'000, 1'000'000};
inline constexpr Range MAP_LAYER{LAYER_BG, LAYER_FOREGROUND};
