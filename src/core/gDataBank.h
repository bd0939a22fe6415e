#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/LevelTable.h"
#include "platform/Lifetime.h"

namespace pugi {
class xml_node;
}
class gTowerDesc;
class gUnit;
class gUnitDesc;
class gUnitSkill;
struct gAuraDesc;
struct gGeneralUpgrade;
struct gSkillDesc;
struct gTowerUpgrade;
struct vrEmitterDesc;

// Every table of the game, by name and level: four read from documents (units, emitters, tower upgrades and
// general upgrades) and those written into the program (skills, auras, texts and level names). There is one
// bank at a time. Its records are shared, so whoever needs other values works on a copy. A getter gives null
// for what its table does not hold.
class gDataBank {
public:
    gDataBank();
    ~gDataBank();
    gDataBank(const gDataBank&) = delete;
    gDataBank& operator=(const gDataBank&) = delete;

    static gDataBank& GetInstance() { return *m_instance; }

    // Once all four documents have been read and found sound.
    bool IsLoaded() const { return m_bLoaded; }

    // Reads the four documents in this order and then calls back, all before it returns.
    void LoadInfo(const std::string& units, const std::string& emitters, const std::string& towers,
                  const std::string& generalUpgrades, std::function<void()> FinishCb = {});
    void ReadUnitDescsFromXML(const pugi::xml_node& root);
    // The element HeroUpgradePrices of the unit table. Throws a DocumentFault that says what is wrong.
    static void CheckHeroPricesXML(const pugi::xml_node& element);
    void ReadEmitterDescsFromXML(const pugi::xml_node& root);
    void ReadTowerUpgradesFromXML(const pugi::xml_node& root);
    void ReadGeneralUpgradesFromXML(const pugi::xml_node& root);

    // Also measures the unit's clip: its reach, its attack timing and its markers.
    void AddUnitDesc(std::shared_ptr<gUnitDesc> desc);
    void AddTowerDesc(std::shared_ptr<const gTowerDesc> desc);
    void AddTowerUpgrade(std::shared_ptr<const gTowerUpgrade> upgrade);
    void AddSkillDesc(const gSkillDesc& desc);
    void AddAuraDesc(const gAuraDesc& desc);

    std::shared_ptr<const gUnitDesc> GetUnitDesc(const std::string& name, int level) const;
    std::shared_ptr<const gTowerDesc> GetTowerDesc(const std::string& name) const;
    std::shared_ptr<vrEmitterDesc> GetEmitterDesc(const std::string& name) const;
    std::shared_ptr<const gSkillDesc> GetSkillDesc(const std::string& name, int level) const;
    std::shared_ptr<const gAuraDesc> GetAuraDesc(const std::string& name, int level) const;
    std::shared_ptr<const gTowerUpgrade> GetTowerUpgrade(const std::string& name, int level) const;
    std::shared_ptr<const gGeneralUpgrade> GetGeneralUpgrade(int level) const;
    // The kinds are "HP", "Attack", "Speed", "Leadership" and "Stun", which prices every hero's skill.
    int GetHeroUpgradePrice(const std::string& kind, int index) const;
    // Empty for an unknown key.
    std::string GetText(const std::string& key) const;
    std::string GetLevelName(int index) const;
    int GetNumLevels() const { return NUM_LEVELS; }

    // Gives the unit a skill for each of the abilities that is one, and lists them if asked to.
    static void InitializeAbilityClasses(gUnit* unit, AbilitySet abilities, int level = 0,
                                         std::vector<gUnitSkill*>* collected = nullptr);

private:
    struct PendingTable {
        std::string Document;
        void (*Check)(const pugi::xml_node& root);
        void (gDataBank::*Read)(const pugi::xml_node& root);
        void (*CheckComplete)(const pugi::xml_node& root, const gDataBank& bank);
    };

    void AddTexts();
    void AddAuras();
    void AddSkills();
    void LoadInTurn(std::vector<PendingTable> tables, std::function<void()> FinishCb);

    static inline gDataBank* m_instance = nullptr;

    Lifetime m_pendingLoad;
    bool m_bLoaded = false;
    LevelTable<gUnitDesc> m_unitDescs;
    LevelTable<gSkillDesc> m_skillDescs;
    LevelTable<gAuraDesc> m_auraDescs;
    LevelTable<gTowerUpgrade> m_towerUpgrades;
    std::map<int, std::shared_ptr<const gGeneralUpgrade>> m_generalUpgrades;
    std::map<std::string, std::shared_ptr<const gTowerDesc>> m_towerDescs;
    std::map<std::string, std::shared_ptr<vrEmitterDesc>> m_emitterDescs;
    using HeroPrices = std::map<std::string, std::vector<int>>;
    HeroPrices m_heroUpgradePrices;
    std::map<std::string, std::string> m_texts;
};
