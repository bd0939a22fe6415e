#pragma once

// The numbers and names that the whole game agrees on. Lengths are pixels of the 750 x 500 stage, speeds are
// pixels a step and times are seconds, unless a comment says otherwise.

#include <array>
#include <cstdint>

// ---- Screen and view

inline constexpr int SCREEN_WIDTH = 750;
inline constexpr int SCREEN_HEIGHT = 500;
inline constexpr double SCREEN_HWIDTH = SCREEN_WIDTH / 2.0;
inline constexpr double SCREEN_HHEIGHT = SCREEN_HEIGHT / 2.0;
inline constexpr double HUD_HEIGHT = 50;
inline constexpr double GAMESCREEN_HEIGHT = SCREEN_HEIGHT - HUD_HEIGHT;
inline constexpr double MINIMAP_WIDTH = 122;
inline constexpr double MINIMAP_HEIGHT = 95;
inline constexpr double MINIMAP_HWIDTH = MINIMAP_WIDTH / 2;
inline constexpr double MINIMAP_HHEIGHT = MINIMAP_HEIGHT / 2;
inline constexpr double BUTTON_FONT_SIZE = 20;

// A pointer that has rested for MOUSE_IDLE_TIMER within SCROLL_AREA of an edge scrolls the battlefield.
// The rest outlasts a slow click, so that a tower, a spot or a unit by an edge is still under the pointer
// that came to click it; a tower or a spot that is pressed holds the view until the pointer moves on.
inline constexpr double SCROLL_AREA = 30;
inline constexpr double SCROLL_SPEED = 6;
inline constexpr double SCROLL_ACCEL = 1;
inline constexpr double MAX_SCROLL_SPEED = 18;
inline constexpr double MOUSE_IDLE_TIMER = 0.6;

// From back to front. Map layouts name the first three by number.
inline constexpr int LAYER_BG = 0;
inline constexpr int LAYER_OBJECT = 1;
inline constexpr int LAYER_FOREGROUND = 2;
inline constexpr int LAYER_GUI = 3;

// ---- Time, scale and motion

inline constexpr int FPS = 30;
inline constexpr double SEC_PER_FRAME = 1.0 / FPS;

struct Time {
    static constexpr double fixedDeltaTime = 1.0 / FPS;
};

// A power of two, so that a position survives the trip into the physics world and back.
inline constexpr double PHY2GAME = 32;
inline constexpr double GAME2PHY = 1 / PHY2GAME;

// A group's filter bit is 1 shifted left by its number.
inline constexpr int PHYGRP_DEFAULT = 0;
inline constexpr int PHYGRP_LIMB = 2;
inline constexpr int PHYGRP_TOWERSPOT = 4;

inline constexpr double GRAVITY = 10;  // The top speed of a fall.
inline constexpr double GRAVITY_ACCEL = 0.5;
inline constexpr double MIN_DAMAGING_FALL_HEIGHT = 50;
inline constexpr double DAMAGE_PER_FALL_HEIGHT = 1;
inline constexpr double MIN_PARACHUTE_JUMP_HEIGHT = 110;
inline constexpr double PARACHUTE_SPEED = 1.5;
inline constexpr double FLY_HEIGHT = 40;
inline constexpr double GROUND_WIDTH = 5;        // Half the width of a lane.
inline constexpr double MOVEMENT_PRECISION = 5;  // At least half the fastest step, or a unit overshoots.
inline constexpr double MOVEMENT_PRECISIONSQ = MOVEMENT_PRECISION * MOVEMENT_PRECISION;

// ---- Units

inline constexpr double MELEE_DISTANCE = 30;
inline constexpr double MELEE_ATTACK_MAXYDIST = 25;
inline constexpr double ARROW_TURNSPEED = 3;  // Degrees a step.
inline constexpr int MAX_FRAME_SWITCH = 10;   // A unit thinks once in this many steps.
inline constexpr double TOWER_GUARDIAN_RADIUS_SQ = 120 * 120;
inline constexpr double HPBAR_LENGTH = 20;
inline constexpr double GIANT_HPBAR_LENGTH = 100;
inline constexpr double HAYFIRE_DAMAGE = 100;
inline constexpr const char* GROUND_MARKER = "ground_marker";

static_assert(MELEE_ATTACK_MAXYDIST >= 2 * GROUND_WIDTH + 5, "Fighters must reach across their lane");
static_assert(MIN_PARACHUTE_JUMP_HEIGHT >= 78 + 16 * PARACHUTE_SPEED, "A parachute needs room to open");
static_assert(MAX_FRAME_SWITCH % 2 == 0);

enum Party : int { PARTY_NONE = 0, PARTY_PLAYER = 1 << 0, PARTY_ENEMY = 1 << 1, PARTY_ENVIRONMENT = 1 << 2 };
using PartyMask = int;  // Parties joined with |.

// Each of the four real types selects one of the target's vulnerabilities; other damage is taken in full.
enum AttackKind : int {
    ATTACK_UNTYPED = -1,
    ATTACK_NONE = 0,
    ATTACK_MELEE,
    ATTACK_ARCHER,
    ATTACK_MAGIC,
    ATTACK_SIEGE,
};

enum TravelKind : int { TRAVEL_GROUND, TRAVEL_FLY };

enum EnvObjectKind : int { ENVOBJ_BOULDER, ENVOBJ_HAY, ENVOBJ_EXPLOSIVES };

// Room 0 is open ground. In rooms at or below ROOM_INSIDE only units of the same room meet.
inline constexpr int ROOM_INSIDE = -1000;
inline constexpr int ROOM_WATER = -500;

enum UnitStateBit : int {
    UNITSTATE_LOCKDEPTH = 1 << 0,
    UNITSTATE_INVINCIBLE = 1 << 1,
    UNITSTATE_INVISIBLE = 1 << 2,
    UNITSTATE_NOATTACK = 1 << 3,
    UNITSTATE_ENTRANCESOUND = 1 << 4,
};

// What a unit's root state can be told, and the payload that goes with it.
enum MessageId : int {
    MSG_ENGAGE,          // The attacker.
    MSG_GIANT_ATTACK,    // The name of the attack.
    MSG_THROWUNIT,       // A force and its damping.
    MSG_FALL,            // Nothing.
    MSG_STUNNED,         // Seconds.
    MSG_PARACHUTE,       // Where to land.
    MSG_TELEPORT,        // A distance.
    MSG_PERFORMSKILL,    // What to do at the moment of impact.
    MSG_LOCKUNIT,        // Nothing.
    MSG_UNLOCKUNIT,      // Nothing.
    MSG_KILLUNIT,        // The target.
    MSG_GOTO,            // A point and its edge.
    MSG_GUARDIANENGAGE,  // The enemy.
};

// ---- Frame labels of unit clips

inline constexpr const char* ANIM_WALK = "walk";
inline constexpr const char* ANIM_WALK_END = "walk_end";
inline constexpr const char* ANIM_CLIMB = "climb";
inline constexpr const char* ANIM_CLIMB_END = "climb_end";
inline constexpr const char* ANIM_ATTACK = "attack";
inline constexpr const char* ANIM_ATTACK_END = "attack_end";
inline constexpr const char* ANIM_CLIMBATTACK = "climb_attack";
inline constexpr const char* ANIM_CLIMBATTACK_END = "climb_attack_end";
inline constexpr const char* ANIM_HIT = "hit";
inline constexpr const char* ANIM_DEAD = "dead";
inline constexpr const char* ANIM_DEAD_END = "dead_end";
inline constexpr const char* ANIM_HANGING = "hanging";
inline constexpr const char* ANIM_FLY = "fly";
inline constexpr const char* ANIM_TELEPORT = "teleport";
inline constexpr const char* ANIM_TELEPORT_END = "teleport_end";
inline constexpr const char* ANIM_TELEPORT_DEST = "teleport_dest";
inline constexpr const char* ANIM_TELEPORT_DEST_END = "teleport_dest_end";

// ---- Abilities

inline constexpr const char* ABILITY_STUN = "stun";
inline constexpr const char* ABILITY_TELEPORT = "teleport";
inline constexpr const char* ABILITY_SUMMONSKELETON = "summonSkeleton";
inline constexpr const char* ABILITY_IMITATE = "imitate";
inline constexpr const char* ABILITY_EARTHSLAM = "earthslam";
inline constexpr const char* ABILITY_PATHBLASTER = "pathBlaster";
inline constexpr const char* ABILITY_BLAZINGSHOT = "blazingShot";
inline constexpr const char* ABILITY_PARACHUTE = "parachute";
inline constexpr const char* ABILITY_CRITICALHIT = "criticalHit";
inline constexpr const char* ABILITY_INSTANTKILL = "instantKill";

enum AbilityBit : std::uint32_t {
    STUN_BIT = 1 << 0,
    TELEPORT_BIT = 1 << 1,
    SUMMONSKELETON_BIT = 1 << 2,
    IMITATE_BIT = 1 << 3,
    EARTHSLAM_BIT = 1 << 4,
    PATHBLASTER_BIT = 1 << 5,
    BLAZINGSHOT_BIT = 1 << 6,
    PARACHUTE_BIT = 1 << 7,
    CRITICALHIT_BIT = 1 << 8,
    INSTANTKILL_BIT = 1 << 9,
};
using AbilitySet = std::uint32_t;  // Ability bits joined with |.
inline constexpr int NUM_ABILITIES = 10;

// ---- Towers

inline constexpr const char* TOWER_SWORDSMAN = "Swordsman";
inline constexpr const char* TOWER_ARCHER = "Archer";
inline constexpr const char* TOWER_MAGE = "Mage";
inline constexpr const char* TOWER_CANNON = "Cannon";
inline constexpr std::array TOWER_TYPES = {TOWER_SWORDSMAN, TOWER_ARCHER, TOWER_MAGE, TOWER_CANNON};
inline constexpr int NUM_TOWER_LEVELS = 5;
inline constexpr int MAX_TOWER_STORY = 4;
inline constexpr int NUM_TOWER_UPGRADE_LEVELS = 5;  // Bought with honour, between battles.

// ---- Spells, as they are before any upgrade

inline constexpr const char* SPELL_WIND = "Wind";
inline constexpr const char* SPELL_METEOR = "Meteor";
inline constexpr const char* SPELL_BERSERK = "Berserk";
inline constexpr const char* SPELL_LIGHTNING = "Lightning";
inline constexpr double WIND_LENGTH = 200;
inline constexpr double WIND_COOLDOWN = 25;
inline constexpr int METEOR_DAMAGE = 120;
inline constexpr double METEOR_COOLDOWN = 45;
inline constexpr double BERSERK_DURATION = 10;
inline constexpr double BERSERK_COOLDOWN = 35;
inline constexpr double BERSERK_RADIUS = 100;
inline constexpr double BERSERK_MULTIPLIER = 0.3;
inline constexpr double LIGHTNING_COOLDOWN = 60;

// ---- Waves

enum WaveKind : int { WAVE_NORMAL, WAVE_MOB, WAVE_RUSH };
inline constexpr const char* WAVE_MOB_NAME = "mob";
inline constexpr const char* WAVE_RUSH_NAME = "rush";
inline constexpr double CALLWAVE_GOLD_PER_SEC = 3;

// ---- Heroes and the campaign

inline constexpr const char* HERO_MELEE = "HeroMelee";
inline constexpr const char* HERO_MAGE = "HeroMage";
inline constexpr const char* HERO_ARCHER = "HeroArcher";
inline constexpr const char* AURA_AGILITY = "Agility";
inline constexpr const char* AURA_FROST = "Frost";
inline constexpr const char* AURA_DAMAGE = "Damage";
inline constexpr int HERO_MAXLEVEL = 6;  // Levels run from 0 to 5.
inline constexpr int HERO_SKILL_LOCKED = -1;
inline constexpr int NUM_HERO_SKILL_LEVELS = 5;
inline constexpr double HERO_RESPAWNTIME = 15;
inline constexpr double HERO_DODGE_CHANCE = 0.3;

inline constexpr int NUM_SAVE_SLOTS = 3;
inline constexpr int NUM_LEVELS = 16;
inline constexpr int MAX_PLAYER_HP = 20;
inline constexpr int MIN_HP_3STAR = 18;
inline constexpr int MIN_HP_2STAR = 10;
inline constexpr int MAX_STARS = 3;
inline constexpr int HONOR_PER_STAR = 10;
inline constexpr int STARTING_HONOR = 0;
inline constexpr int SOCIAL_BONUS_HONOR = 7;
inline constexpr int NUM_GENERAL_UPGRADE_LEVELS = 5;

// ---- Achievements. A title is also the achievement's key in saved games: renaming one locks it again.

inline constexpr const char* ACV_UPUPAWAY = "Frequent Flyers";
inline constexpr const char* ACV_WHATGOESUP = "Whoever Goes Up…";
inline constexpr const char* ACV_KABOOM = "This Side Up";
inline constexpr const char* ACV_STONED = "Gathers No Moss";
inline constexpr const char* ACV_BURNHAYBURN = "The Last Straw";
inline constexpr const char* ACV_PULLASTUN = "Stunning Company";
inline constexpr const char* ACV_DEATHONAIR = "No Need to Land";
inline constexpr const char* ACV_DEATHFROMABOVE = "Scattered Showers";
inline constexpr const char* ACV_LETSTOAST = "A Warm Welcome";
inline constexpr const char* ACV_DEEPIMPACT = "Mind Your Head";
inline constexpr const char* ACV_THEGIANTKILLER = "A Tall Order";
inline constexpr const char* ACV_THECHOSENONE = "Toast of Brondel";

inline constexpr int ACV_CTR_UPUPAWAY = 3;
inline constexpr int ACV_CTR_WHATGOESUP = 10;
inline constexpr int ACV_CTR_KABOOM = 1;
inline constexpr int ACV_CTR_STONED = 1;
inline constexpr int ACV_CTR_BURNHAYBURN = 1;
inline constexpr int ACV_CTR_PULLASTUN = 8;
inline constexpr int ACV_CTR_DEATHONAIR = 30;
inline constexpr int ACV_CTR_DEATHFROMABOVE = 50;
inline constexpr int ACV_CTR_LETSTOAST = 10;
inline constexpr int ACV_CTR_DEEPIMPACT = 10;
inline constexpr int ACV_CTR_THEGIANTKILLER = 15;
inline constexpr int ACV_CTR_THECHOSENONE = NUM_LEVELS;

// In the order of the achievements screen.
inline constexpr std::array ACHIEVEMENTS = {
    ACV_UPUPAWAY,   ACV_WHATGOESUP,     ACV_KABOOM,    ACV_STONED,     ACV_BURNHAYBURN,    ACV_PULLASTUN,
    ACV_DEATHONAIR, ACV_DEATHFROMABOVE, ACV_LETSTOAST, ACV_DEEPIMPACT, ACV_THEGIANTKILLER, ACV_THECHOSENONE,
};
