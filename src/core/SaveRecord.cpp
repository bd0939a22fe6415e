/*
 * Turns a profile into a JSON record and back, and a record into hex text and back. VisitFields
 * walks the profile's saved fields for both directions: Writer stores each value, and Reader
 * checks and loads it. Encode dumps, deflates and spells the bytes as hex digits; Decode reverses
 * those steps under a size limit. Input that fails a check ends in a DamagedSave exception, and
 * Read fills a separate profile first, so such a failure leaves the caller's as it was.
 */
#include "core/SaveRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "core/gGameData.h"
#include "platform/Deflate.h"
#include "platform/Numbers.h"
#include "platform/Store.h"

using nlohmann::json;

namespace {

// Bounds far beyond any real game, yet small enough that nothing computed from a value can overflow.
constexpr int MAX_POINTS = 1'000'000'000;
constexpr int MAX_STRENGTH = 100'000;
constexpr double MAX_SECONDS = 3600;
constexpr std::size_t MAX_RECORD_BYTES = 64 * 1024;

constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

constexpr std::array HEROES = {HERO_MELEE, HERO_MAGE, HERO_ARCHER};
constexpr std::array AURAS = {AURA_AGILITY, AURA_FROST, AURA_DAMAGE};
constexpr std::array SPELLS = {SPELL_WIND, SPELL_METEOR, SPELL_BERSERK, SPELL_LIGHTNING};

// The one list of a record's keys, with their fields and the values allowed. It drives both the writer and
// the reader, so that the two cannot drift apart.
void VisitFields(auto& profile, auto&& visit) {
    // Hero levels count from 0, so the highest is one below HERO_MAXLEVEL.
    constexpr int topHeroLevel = HERO_MAXLEVEL - 1;

    visit.Integer("CurStage", profile.CurStage, 0, NUM_LEVELS);
    visit.Integer("HonorPts", profile.HonorPts, 0, MAX_POINTS);
    visit.Integer("GeneralUpgradeLevel", profile.GeneralUpgradeLevel, 0, NUM_GENERAL_UPGRADE_LEVELS);
    visit.Choice("HeroType", profile.HeroType, HEROES);
    visit.Choice("HeroAura", profile.HeroAura, AURAS);
    visit.Real("HeroRespawnTime", profile.HeroRespawnTime, MAX_SECONDS);
    visit.Real("HeroDodgeChance", profile.HeroDodgeChance, 1);
    visit.Real("WindLength", profile.WindLength, MAX_STRENGTH);
    visit.Integer("MeteorDamage", profile.MeteorDamage, 0, MAX_STRENGTH);
    visit.Real("BerserkDuration", profile.BerserkDuration, MAX_SECONDS);
    visit.Real("WindCooldown", profile.WindCooldown, MAX_SECONDS);
    visit.Real("MeteorCooldown", profile.MeteorCooldown, MAX_SECONDS);
    visit.Real("BerserkCooldown", profile.BerserkCooldown, MAX_SECONDS);
    visit.Real("BonusKillRewards", profile.BonusKillRewards, MAX_STRENGTH);
    visit.Integer("NextLevel", profile.NextLevel, 0, MAX_POINTS);
    visit.Flag("bLikeVaroBonus", profile.bLikeVaroBonus);
    visit.Flag("bFollowVaroBonus", profile.bFollowVaroBonus);
    visit.Flag("bLikeSponsorBonus", profile.bLikeSponsorBonus);
    visit.Flag("bFollowSponsorBonus", profile.bFollowSponsorBonus);
    visit.Stars("LevelStars", profile.LevelStars);
    visit.Integer("HeroHPLevel", profile.HeroLevel.HP, 0, topHeroLevel);
    visit.Integer("HeroAttackLevel", profile.HeroLevel.AttackDamage, 0, topHeroLevel);
    visit.Integer("HeroSpeed", profile.HeroLevel.Speed, 0, topHeroLevel);
    visit.Integer("HeroLeadershipLevel", profile.HeroLeadershipLevel, 0, topHeroLevel);
    visit.Integer("HeroSkillLevel", profile.HeroSkillLevel, HERO_SKILL_LOCKED, NUM_HERO_SKILL_LEVELS - 1);
    // The names come from the profile, not the record: a tower that a new profile does not list is
    // ignored when a record is read.
    for (auto& [type, level] : profile.TowerLevels) {
        visit.Integer(type + "TowerLevel", level, 0, NUM_TOWER_UPGRADE_LEVELS);
    }
    // The number of places is the profile's too, giving keys spell0, spell1 and so on. That two
    // places hold different spells is checked in Read, since a visitor sees one place at a time.
    for (std::size_t place = 0; place < profile.Spells.size(); ++place) {
        visit.Choice("spell" + std::to_string(place), profile.Spells[place], SPELLS);
    }
    visit.Names("EnemiesFound", profile.EnemiesFound);
    visit.Names("UnitCardsDue", profile.UnitCardsDue);
    visit.Names("TutorialsOpened", profile.TutorialsOpened);
    visit.Unlocks("Achievements", profile.Achievements);
    visit.Counters("AchievementCtrs", profile.AchievementCtrs);
}

struct Writer {
    using Key = const std::string&;

    // The writer ignores the limits; only Reader enforces them.
    void Integer(Key key, int value, int, int) { Record[key] = value; }
    void Real(Key key, double value, double) { Record[key] = value; }
    void Flag(Key key, bool bValue) { Record[key] = bValue; }
    void Choice(Key key, const std::string& value, std::span<const char* const>) { Record[key] = value; }
    void Stars(Key key, const std::vector<int>& stars) { Record[key] = stars; }
    void Counters(Key key, const std::map<std::string, int>& counts) { Record[key] = counts; }

    void Names(Key key, const std::set<std::string>& names) {
        std::string joined;
        // The set is sorted, so "b" and "a" give "a,b". A name must not contain a comma, as Reader
        // would split it in two.
        for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
        Record[key] = joined;
    }

    void Unlocks(Key key, const std::set<std::string>& names) {
        // Set to an object even when there are no names; a null left in its place would fail
        // Reader's type check.
        json& unlocked = Record[key] = json::object();
        for (const std::string& name : names) unlocked[name] = true;
    }

    json& Record;
};

void Require(bool bSound, const std::string& key) {
    if (!bSound) throw DamagedSave("Invalid value of " + key);
}

double NumberWithin(const json& value, double min, double max, const std::string& key) {
    Require(value.is_number(), key);
    const double number = value.get<double>();
    // The range includes both ends, and a NaN fails the comparison, so it is refused.
    Require(number >= min && number <= max, key);
    return number;
}

int IntegerWithin(const json& value, int min, int max, const std::string& key) {
    const double number = NumberWithin(value, min, max, key);
    // A whole number written as 3.0 passes as 3, while 3.5 is refused. The range check before
    // keeps the cast within int.
    Require(number == std::trunc(number), key);
    return static_cast<int>(number);
}

bool IsOneOf(const std::string& name, std::span<const char* const> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Fills in a new profile. An absent integer reads 0; any other absent key keeps the value of a new game.
struct Reader {
    using Key = const std::string&;

    // Null means an absent key; a value of another type, JSON null included, throws. Numbers do
    // not come through here, because the library gives signed, unsigned and floating-point numbers
    // separate types.
    const json* Find(Key key, json::value_t type) const {
        const auto found = Record.find(key);
        if (found == Record.end()) return nullptr;
        Require(found->type() == type, key);
        return &*found;
    }

    void Integer(Key key, int& field, int min, int max) const {
        field = Record.contains(key) ? IntegerWithin(Record.at(key), min, max, key) : 0;
    }

    void Real(Key key, double& field, double max) const {
        if (Record.contains(key)) field = NumberWithin(Record.at(key), 0, max, key);
    }

    void Flag(Key key, bool& bField) const {
        if (const json* value = Find(key, json::value_t::boolean)) bField = value->get<bool>();
    }

    void Choice(Key key, std::string& field, std::span<const char* const> choices) const {
        if (const json* value = Find(key, json::value_t::string)) field = value->get<std::string>();
        // Runs for an absent key as well, so the new game's own value must be among the choices.
        Require(IsOneOf(field, choices), key);
    }

    // The stars are the campaign itself: a record that has lost them is not worth playing on.
    void Stars(Key key, std::vector<int>& stars) const {
        const json* list = Find(key, json::value_t::array);
        Require(list && list->size() <= NUM_LEVELS, key);
        // The entries are appended, so the list must start out empty to match the record. A list
        // shorter than NUM_LEVELS is accepted.
        for (const json& entry : *list) stars.push_back(IntegerWithin(entry, 0, MAX_STARS, key));
    }

    void Names(Key key, std::set<std::string>& names) const {
        const json* value = Find(key, json::value_t::string);
        if (!value) return;
        const auto& joined = value->get_ref<const std::string&>();
        Require(joined.size() <= MAX_RECORD_BYTES, key);
        for (const std::string_view name : Split(joined, ',')) {
            // Skips the gaps: "a,,b" gives two names and an empty text none.
            if (!name.empty()) names.emplace(name);
        }
    }

    // Here and in Counters, a title that the game does not know is left out.
    void Unlocks(Key key, std::set<std::string>& names) const {
        const json* entries = Find(key, json::value_t::object);
        if (!entries) return;
        for (const auto& [name, value] : entries->items()) {
            Require(value.is_boolean(), key);
            if (value.get<bool>() && IsOneOf(name, ACHIEVEMENTS)) names.insert(name);
        }
    }

    void Counters(Key key, std::map<std::string, int>& counts) const {
        const json* entries = Find(key, json::value_t::object);
        if (!entries) return;
        for (const auto& [name, value] : entries->items()) {
            // Checked before the title is looked up, so a bad count refuses the record even under
            // an unknown title.
            const int count = IntegerWithin(value, 0, std::numeric_limits<int>::max(), key);
            if (IsOneOf(name, ACHIEVEMENTS)) counts[name] = count;
        }
    }

    const json& Record;
};

unsigned hextoInt(char digit) {
    const std::size_t value = HEX_DIGITS.find(digit);
    if (value == std::string_view::npos) throw DamagedSave("Invalid character");
    return static_cast<unsigned>(value);
}

}  // namespace

json SaveRecord::Write(const gGameData& profile) {
    json record;
    VisitFields(profile, Writer{record});
    record[SAVED_KEY] = true;
    return record;
}

bool SaveRecord::HoldsProfile(const json& record) {
    bool bSaved = false;
    // An absent key leaves bSaved false, but a value that is not a boolean throws.
    Reader{record}.Flag(SAVED_KEY, bSaved);
    return bSaved;
}

void SaveRecord::Read(const json& record, gGameData& profile) {
    Require(HoldsProfile(record), SAVED_KEY);
    // A fresh profile takes the values, so a key missing from the record cannot let an old value
    // of the profile passed in survive.
    gGameData checked;
    VisitFields(checked, Reader{record});
    // Equal spells collapse in a set, so a spell in two places makes it smaller than the list.
    // Defaults take part: an absent place can clash with one that was read.
    const std::set<std::string> distinctSpells(checked.Spells.begin(), checked.Spells.end());
    Require(distinctSpells.size() == checked.Spells.size(), "the spells");

    // VisitFields does not cover these five, so they are carried over; without this, loading would
    // reset them to a new profile's values.
    checked.SaveSlot = profile.SaveSlot;
    checked.bOnlineSlot = profile.bOnlineSlot;
    checked.CurLevel = profile.CurLevel;
    checked.CurMoney = profile.CurMoney;
    checked.HP = profile.HP;
    profile = std::move(checked);
}

std::string SaveRecord::Encode(const json& record) {
    return BytesToString(Deflate(record.dump()));
}

json SaveRecord::Decode(std::string_view text) {
    // Each packed byte takes two digits, so this allows 131072 characters, and it is tested before
    // anything is decoded.
    if (text.size() > 2 * MAX_RECORD_BYTES) throw DamagedSave("Too large");
    const auto inflated = Inflate(StringToBytes(text), MAX_RECORD_BYTES);
    if (!inflated) throw DamagedSave("Cannot be unpacked");

    auto record = ParseJsonObject(*inflated);
    if (!record) throw DamagedSave("Not a record");
    return std::move(*record);
}

std::string SaveRecord::BytesToString(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        // Where char is signed, a byte above 127 would be negative and give an index outside the
        // digits.
        const auto value = static_cast<unsigned char>(byte);
        // The low half comes first, against the usual order: 0x1F gives 15 and then 1, so "f1".
        text += HEX_DIGITS[value % 16];
        text += HEX_DIGITS[value / 16];
    }
    return text;
}

std::string SaveRecord::StringToBytes(std::string_view text) {
    // An even length guarantees that text[i + 1] exists below. "f1" comes back as 15 + 16 * 1 =
    // 31.
    if (text.size() % 2 != 0) throw DamagedSave("Invalid character");
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        bytes += static_cast<char>(hextoInt(text[i]) + 16 * hextoInt(text[i + 1]));
    }
    return bytes;
}
