/*
 * Maps the player's spells to three slots and places their buttons in a row. InitSpellBtns fills
 * m_spellBtns, which GetSpellBtn and the tooltips then read, so a slot number means the same to
 * both. The buttons of all four spells are present from the start; those not chosen are just
 * hidden.
 */
#include "screens/mcHUDCls.h"

#include <algorithm>

#include "core/Constants.h"
#include "screens/SpellTooltip.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"

namespace {

constexpr double SPELLBTN_X = 45;
constexpr double SPELLBTN_OFFSETX = 60;
constexpr double HEROBTN_X = 312;
constexpr double HEROBTN_Y = 450;

// A type that is neither mage nor archer gets the plain hero button.
const char* HeroButtonSymbol(std::string_view heroType) {
    if (heroType == HERO_MAGE) return "btnHeroMage";
    if (heroType == HERO_ARCHER) return "btnHeroArcher";
    return "btnHero";
}

}  // namespace

mcHUDCls::mcHUDCls(const std::vector<std::string>& spells, const std::string& heroType)
    : Panel("mcHUD"),
      windBtn(&Child<TextCooldownBtn>("windBtn")),
      meteorBtn(&Child<TextCooldownBtn>("meteorBtn")),
      berserkBtn(&Child<TextCooldownBtn>("berserkBtn")),
      lightningBtn(&Child<TextCooldownBtn>("lightningBtn")),
      heroBtn(AddNew<TextCooldownBtn>(HeroButtonSymbol(heroType)).get()),
      stunBtn(&Child<TextCooldownBtn>("stunBtn")),
      gotoBtn(&Child<gButton>("gotoBtn")),
      bestiaryBtn(&Child<gButton>("bestiaryBtn")),
      heroHPBar(&Child("heroHPBar")),
      m_spellTooltips(std::make_shared<SpellTooltip>()) {
    heroBtn->name = "heroBtn";
    heroBtn->SetPosition(HEROBTN_X, HEROBTN_Y);
    // The hero type doubles as a frame label, so the icon needs a frame for every type.
    stunBtn->Child<Clip>("icon").GotoAndStop(heroType);
    InitSpellBtns(spells);
    for (TextCooldownBtn* button : AllSpellBtns()) {
        button->ShowTooltipsCb = [this](TextCooldownBtn& asking, bool bShow) {
            ShowSpellTooltips(asking, bShow);
        };
    }
}

void mcHUDCls::Destroy() {
    for (TextCooldownBtn* button : {windBtn, meteorBtn, berserkBtn, lightningBtn, heroBtn, stunBtn}) {
        button->Destroy();
    }
    // From here on GetSpellBtn returns null for every slot.
    m_spellBtns = {};
    m_spellTooltips->Hide();
    Panel::Destroy();
}

void mcHUDCls::InitSpellBtns(const std::vector<std::string>& spells) {
    m_spellBtns = {};
    // Hiding all four first clears away the buttons of an earlier call.
    for (TextCooldownBtn* button : AllSpellBtns()) button->visible = false;
    // Spells beyond the third are ignored. One listed twice holds both slots, but its single
    // button stands at the later one.
    for (std::size_t slot = 0; slot < std::min(spells.size(), m_spellBtns.size()); ++slot) {
        TextCooldownBtn* button = m_spellBtns[slot] = ButtonOf(spells[slot]);
        // An unknown spell leaves its slot null and its place empty; the later buttons do not move
        // up.
        if (!button) continue;
        // Slot 0 is at 45, slot 1 at 105 and slot 2 at 165.
        button->x = SPELLBTN_X + SPELLBTN_OFFSETX * static_cast<double>(slot);
        button->visible = true;
    }
}

TextCooldownBtn* mcHUDCls::GetSpellBtn(int slot) const {
    // The signed size lets a negative slot be compared and refused before the cast.
    return slot >= 0 && slot < std::ssize(m_spellBtns) ? m_spellBtns[static_cast<std::size_t>(slot)]
                                                       : nullptr;
}

void mcHUDCls::SetWaveNum(int current, int total) {
    SetText("txtWave", std::to_string(current) + '/' + std::to_string(total));
}

TextCooldownBtn* mcHUDCls::ButtonOf(std::string_view spell) const {
    if (spell == SPELL_WIND) return windBtn;
    if (spell == SPELL_METEOR) return meteorBtn;
    if (spell == SPELL_BERSERK) return berserkBtn;
    return spell == SPELL_LIGHTNING ? lightningBtn : nullptr;
}

void mcHUDCls::ShowSpellTooltips(const TextCooldownBtn& button, bool bShow) {
    if (bShow) {
        // The position in the array gives the slot, and the tooltip counts from 1: the button in
        // slot 0 is passed as 1.
        const auto slot = std::ranges::find(m_spellBtns, &button) - m_spellBtns.begin();
        m_spellTooltips->Show(button, static_cast<int>(slot) + 1);
    } else {
        m_spellTooltips->Hide();
    }
}
