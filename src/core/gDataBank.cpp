/*
 * Fills the game's tables and looks records up in them. The constructor writes the built-in
 * entries; LoadInfo then works through a queue of documents, where each one is checked as raw XML,
 * turned into shared records and checked again against the filled bank before the next is opened.
 * Unit rows take an extra step, in which timings and distances are measured from the unit's clip.
 * Lookups go by name, by level or by both, and GetInstance may be used only while a bank exists.
 */
#include "core/gDataBank.h"

#include <stdexcept>

#include "core/DocumentLimits.h"
#include "core/TableCheck.h"
#include "core/gGeneralUpgrade.h"
#include "core/gTowerUpgrade.h"
#include "krenn/kUtil.h"
#include "krenn/vrEmitterDesc.h"
#include "platform/Documents.h"
#include "platform/TableRows.h"
#include "platform/display/Clip.h"
#include "platform/display/Library.h"
#include "units/gAuraDesc.h"
#include "units/gSkillDesc.h"

namespace {

template <class Record>
std::shared_ptr<Record> ReadRow(const pugi::xml_node& row) {
    auto record = std::make_shared<Record>();
    record->ReadFromXML(row);
    return record;
}

// Uses find rather than operator[], so a lookup never inserts a key. The fallback is a
// default-constructed value: null for the shared pointers, an empty string for the texts.
template <class Table>
typename Table::mapped_type ValueOrNothing(const Table& table, const typename Table::key_type& key) {
    const auto found = table.find(key);
    return found == table.end() ? typename Table::mapped_type() : found->second;
}

// Both attacks call their blow by the same label, so it belongs to whichever attack it stands inside.
void MeasureAttacks(gUnitDesc& desc, const Clip& clip) {
    // Points at the hit field of the attack whose start label was passed last, and is null outside
    // an attack, so a stray hit label is ignored. This relies on Labels() running in timeline
    // order. With an attack starting at 10, a hit at 15 and the end at 20, the hit frame is 15.
    int* hitFrame = nullptr;
    for (const auto& [label, frame] : clip.Labels()) {
        if (label == ANIM_ATTACK) {
            desc._attackStartFrame = frame;
            hitFrame = &desc._attackHitFrame;
        } else if (label == ANIM_CLIMBATTACK) {
            desc._climbAttackStartFrame = frame;
            hitFrame = &desc._climbAttackHitFrame;
        } else if (label == ANIM_ATTACK_END) {
            desc._attackEndFrame = frame;
            hitFrame = nullptr;
        } else if (label == ANIM_CLIMBATTACK_END) {
            desc._climbAttackEndFrame = frame;
            hitFrame = nullptr;
        } else if (label == ANIM_HIT && hitFrame) {
            *hitFrame = frame;
        }
    }
    // A start at frame 10 and an end at 20 make 10 * SEC_PER_FRAME. A label the clip lacks leaves
    // its field as it was, and that value enters the subtraction.
    desc._attackDuration = (desc._attackEndFrame - desc._attackStartFrame) * SEC_PER_FRAME;
    desc._climbAttackDuration = (desc._climbAttackEndFrame - desc._climbAttackStartFrame) * SEC_PER_FRAME;
}

void MeasureClip(gUnitDesc& desc) {
    const auto clip = Library::Create<Clip>(desc.Sprite);
    // The reach is half the clip's width: a clip 40 wide gives 20.
    desc._attackDistance = clip->Width() / 2;
    MeasureAttacks(desc, *clip);
    if (const FrameLabel* label = clip->FindLabel(ANIM_WALK)) desc._walkStartFrame = label->frame;
    if (const FrameLabel* label = clip->FindLabel(ANIM_WALK_END)) desc._walkEndFrame = label->frame;
    desc._selectionCircleWidth = clip->Child(GROUND_MARKER).Width();
    if (const DisplayObject* start = clip->FindChild("projectile_start"))
        desc.ProjectileOffset = start->Position();
}

// "price,price,...": what each level of one of the hero's upgrades costs, in honour.
struct PriceListFormat {
    // One length has to serve both uses of a list. Going from the first to the last of
    // HERO_MAXLEVEL levels takes one purchase fewer than there are levels, while a skill needs
    // NUM_HERO_SKILL_LEVELS prices; the larger count covers both.
    static constexpr int LEVELS = std::max(HERO_MAXLEVEL - 1, NUM_HERO_SKILL_LEVELS);

    void Check(const ElementReader& prices, const char* kind, std::vector<int>& field) const {
        // Only a list that is too short fails here. Extra prices are accepted and checked like the
        // others.
        const std::vector<std::string> list = prices.List(kind);
        if (std::ssize(list) < LEVELS) {
            prices.Fail(std::string(kind) + " lists fewer than " + std::to_string(LEVELS) + " prices");
        }
        field.clear();
        for (const std::string& price : list)
            field.push_back(ToInt(NumberIn(prices, kind, price, PRICE, true)));
    }

    void Read(std::string_view text, std::vector<int>& prices) const {
        prices.clear();
        // An entry with no leading number becomes 0 instead of being skipped, so later prices keep
        // their index: "10,x,30" gives 10, 0, 30.
        for (const std::string_view price : Split(text, ',')) prices.push_back(LeadingInt(price).value_or(0));
    }
};

// The hero's upgrades by their kind of price.
const auto HERO_PRICES_TABLE = [](std::map<std::string, std::vector<int>>& prices, auto& visit) {
    // Checking and reading both walk this table, so a kind added here is covered by both.
    // GetHeroUpgradePrice finds prices under these same strings.
    for (const char* kind : {"HP", "Attack", "Speed", "Leadership", "Stun"}) {
        visit.Formatted({kind, Rule::WRITTEN}, prices[kind], PriceListFormat{});
    }
};

}  // namespace

gDataBank::gDataBank() {
    // A throw here means the destructor does not run for the second bank, so m_instance goes on
    // pointing at the first.
    if (m_instance) throw std::logic_error("Multiple instances.");
    AddTexts();
    AddAuras();
    AddSkills();
    // Set last, so GetInstance does not hand out a bank whose built-in tables are still being
    // filled.
    m_instance = this;
}

gDataBank::~gDataBank() {
    m_instance = nullptr;
}

void gDataBank::LoadInfo(const std::string& units, const std::string& emitters, const std::string& towers,
                         const std::string& generalUpgrades, std::function<void()> FinishCb) {
    // Stands in for a completeness check on the emitters, so that LoadInTurn can call
    // CheckComplete without testing for null.
    const auto nothingMore = [](const pugi::xml_node&, const gDataBank&) {};
    LoadInTurn(
        {{units, TableCheck::CheckUnits, &gDataBank::ReadUnitDescsFromXML, TableCheck::CheckUnitsComplete},
         {emitters, TableCheck::CheckEmitters, &gDataBank::ReadEmitterDescsFromXML, nothingMore},
         {towers, TableCheck::CheckTowerUpgrades, &gDataBank::ReadTowerUpgradesFromXML,
          TableCheck::CheckTowerUpgradesComplete},
         {generalUpgrades, TableCheck::CheckGeneralUpgrades, &gDataBank::ReadGeneralUpgradesFromXML,
          TableCheck::CheckGeneralUpgradesComplete}},
        std::move(FinishCb));
}

// Handles the first table and passes the rest to itself, so four tables become three, then two,
// one and none. The empty list is what marks the bank loaded and calls back. If a check throws,
// neither happens, though rows already added stay in the bank.
void gDataBank::LoadInTurn(std::vector<PendingTable> tables, std::function<void()> FinishCb) {
    if (tables.empty()) {
        m_bLoaded = true;
        if (FinishCb) FinishCb();
        return;
    }
    Documents::Load(tables.front().Document, m_pendingLoad, [this, tables, FinishCb](pugi::xml_node root) {
        const PendingTable& table = tables.front();
        // Check sees the bare XML before any row becomes a record; CheckComplete needs the bank
        // with those rows in it, so the order matters.
        table.Check(root);
        (this->*table.Read)(root);
        table.CheckComplete(root, *this);
        LoadInTurn({tables.begin() + 1, tables.end()}, FinishCb);
    });
}

void gDataBank::ReadUnitDescsFromXML(const pugi::xml_node& root) {
    for (const pugi::xml_node row : root.children("UnitDesc")) AddUnitDesc(ReadRow<gUnitDesc>(row));

    ReadRows(root.child("HeroUpgradePrices"), m_heroUpgradePrices, HERO_PRICES_TABLE);
}

void gDataBank::CheckHeroPricesXML(const pugi::xml_node& element) {
    CheckRows<HeroPrices>(element, HERO_PRICES_TABLE);
}

void gDataBank::ReadEmitterDescsFromXML(const pugi::xml_node& root) {
    for (const pugi::xml_node row : root.children("EmitterDesc")) {
        const auto desc = ReadRow<vrEmitterDesc>(row);
        // A later row with the same name replaces the earlier one.
        m_emitterDescs[desc->Name] = desc;
    }
}

void gDataBank::ReadTowerUpgradesFromXML(const pugi::xml_node& root) {
    for (const pugi::xml_node row : root.children("TowerUpgrade"))
        AddTowerUpgrade(ReadRow<gTowerUpgrade>(row));
}

void gDataBank::ReadGeneralUpgradesFromXML(const pugi::xml_node& root) {
    for (const pugi::xml_node row : root.children("GeneralUpgrade")) {
        const auto upgrade = ReadRow<gGeneralUpgrade>(row);
        m_generalUpgrades[upgrade->Level] = upgrade;
    }
}

void gDataBank::AddUnitDesc(std::shared_ptr<gUnitDesc> desc) {
    // Measuring writes into the record, so it comes before the record is shared; GetUnitDesc hands
    // it out as const.
    MeasureClip(*desc);
    m_unitDescs.Add(desc->Name, desc->Level, desc);
}

void gDataBank::AddTowerDesc(std::shared_ptr<const gTowerDesc> desc) {
    // Adding a name again replaces the table's entry, while whoever still holds the old pointer
    // keeps the old record.
    m_towerDescs[desc->Name] = desc;
}

void gDataBank::AddTowerUpgrade(std::shared_ptr<const gTowerUpgrade> upgrade) {
    m_towerUpgrades.Add(upgrade->TowerDesc.Name, upgrade->Level, upgrade);
}

void gDataBank::AddSkillDesc(const gSkillDesc& desc) {
    // Stores a copy, so the caller may pass a temporary, as AddSkills does.
    m_skillDescs.Add(desc.Name, desc.Level, std::make_shared<gSkillDesc>(desc));
}

void gDataBank::AddAuraDesc(const gAuraDesc& desc) {
    m_auraDescs.Add(desc.Name, desc.Level, std::make_shared<gAuraDesc>(desc));
}

std::shared_ptr<const gUnitDesc> gDataBank::GetUnitDesc(const std::string& name, int level) const {
    return m_unitDescs.Find(name, level);
}

std::shared_ptr<const gTowerDesc> gDataBank::GetTowerDesc(const std::string& name) const {
    return ValueOrNothing(m_towerDescs, name);
}

// The record is not const, so a change made through this pointer shows for every holder of it.
std::shared_ptr<vrEmitterDesc> gDataBank::GetEmitterDesc(const std::string& name) const {
    return ValueOrNothing(m_emitterDescs, name);
}

std::shared_ptr<const gSkillDesc> gDataBank::GetSkillDesc(const std::string& name, int level) const {
    return m_skillDescs.Find(name, level);
}

std::shared_ptr<const gAuraDesc> gDataBank::GetAuraDesc(const std::string& name, int level) const {
    return m_auraDescs.Find(name, level);
}

std::shared_ptr<const gTowerUpgrade> gDataBank::GetTowerUpgrade(const std::string& name, int level) const {
    return m_towerUpgrades.Find(name, level);
}

std::shared_ptr<const gGeneralUpgrade> gDataBank::GetGeneralUpgrade(int level) const {
    return ValueOrNothing(m_generalUpgrades, level);
}

int gDataBank::GetHeroUpgradePrice(const std::string& kind, int index) const {
    // Unlike the lookups that give null, at() throws std::out_of_range for an unknown kind or
    // index. A negative index turns into a huge unsigned one and throws too.
    return m_heroUpgradePrices.at(kind).at(static_cast<std::size_t>(index));
}

std::string gDataBank::GetText(const std::string& key) const {
    return ValueOrNothing(m_texts, key);
}

// Indices count from 0 and names from 1, so index 0 gives "level1" and the last valid index,
// NUM_LEVELS - 1, gives "level" followed by NUM_LEVELS.
std::string gDataBank::GetLevelName(int index) const {
    if (index < 0 || index >= NUM_LEVELS)
        throw std::out_of_range("No level has the index " + std::to_string(index));
    return "level" + std::to_string(index + 1);
}
