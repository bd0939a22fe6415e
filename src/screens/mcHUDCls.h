#pragma once

#include <array>

#include "screens/Panel.h"

class SpellTooltip;
class TextCooldownBtn;

// The battle's strip of counters and buttons. It decides nothing: the battle drives its children.
class mcHUDCls : public Panel {
public:
    mcHUDCls(const std::vector<std::string>& spells, const std::string& heroType);
    void Destroy() override;

    TextCooldownBtn* windBtn;
    TextCooldownBtn* meteorBtn;
    TextCooldownBtn* berserkBtn;
    TextCooldownBtn* lightningBtn;
    TextCooldownBtn* heroBtn;
    TextCooldownBtn* stunBtn;
    gButton* gotoBtn;
    gButton* bestiaryBtn;
    DisplayObject* heroHPBar;

    // Shows these spells' buttons, slot by slot, and no others.
    void InitSpellBtns(const std::vector<std::string>& spells);
    // Null for an empty slot.
    TextCooldownBtn* GetSpellBtn(int slot) const;

    void SetGold(int gold) { SetNumber("txtGold", gold); }
    void SetHP(int hp) { SetNumber("txtHP", hp); }
    void SetWaveNum(int current, int total);

private:
    std::array<TextCooldownBtn*, 4> AllSpellBtns() const {
        return {windBtn, meteorBtn, berserkBtn, lightningBtn};
    }
    TextCooldownBtn* ButtonOf(std::string_view spell) const;
    void ShowSpellTooltips(const TextCooldownBtn& button, bool bShow);

    std::array<TextCooldownBtn*, 3> m_spellBtns{};
    std::shared_ptr<SpellTooltip> m_spellTooltips;
};
