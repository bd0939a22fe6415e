#pragma once

#include "screens/Dialog.h"

class gGameData;
class SpellTooltip;
class TextCooldownBtn;

// The loadout: three slots and a reserve place, between which the player drags the four spells. Closing it
// writes the slots' spells into the profile.
class mcSpellSelectCls : public Dialog {
public:
    mcSpellSelectCls();
    void Destroy() override;

    std::function<void()> CloseCb;

    // The profile must outlive the dialog.
    void Initialize(gGameData& profile);

private:
    void AddSpellButton(const std::string& spell);
    void PutInPlace();
    void PickUp(TextCooldownBtn& button);
    void MoveHeldButton();
    void Drop(Vec2 pointer);
    void ShowTooltip(const TextCooldownBtn& button, bool bShow);
    void OnCloseClick();
    void OnClosed() override;

    std::vector<std::string>* m_spells = nullptr;
    std::vector<TextCooldownBtn*> m_buttons;  // the slots, then the reserve
    TextCooldownBtn* m_dragBtn = nullptr;
    std::shared_ptr<SpellTooltip> m_spellTooltips;
};
