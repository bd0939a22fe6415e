#pragma once

#include "platform/display/Clip.h"

class gButton;
class TextCooldownBtn;

// The battle's strip of counters and buttons. It decides nothing: the battle drives its children.
class mcHUDCls : public Clip {
public:
    mcHUDCls(const std::vector<std::string>& spells, const std::string& heroType);
    void Destroy();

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

    void SetGold(int gold);
    void SetHP(int hp);
    void SetWaveNum(int current, int total);
};
