/*
 * Fills one reusable panel with a spell's texts and numbers and puts it above the button that
 * asked. The button's clip name is the key: the table turns it into a spell, the spell gives the
 * text keys and the cooldown, and the clip name itself makes the icon. Show begins with Hide, so
 * the panel holds one icon at most.
 */
#include "screens/SpellTooltip.h"

#include <algorithm>
#include <utility>

#include "core/IGame.h"
#include "core/gDataBank.h"
#include "core/gGame.h"
#include "core/gGameData.h"
#include "platform/Numbers.h"
#include "platform/display/Library.h"
#include "screens/TextCooldownBtn.h"
#include "towers/gLightningSpell.h"

namespace {

constexpr Vec2 ICON_POSITION{-5, -5};

struct SpellSymbol {
    std::string_view Spell;
    const char* Symbol;
};

// Read both ways, from clip to spell and from spell to clip; a spell or clip without an entry
// makes the lookup throw.
constexpr SpellSymbol SYMBOLS[] = {{SPELL_WIND, "btnWindSpell"},
                                   {SPELL_METEOR, "btnMeteor"},
                                   {SPELL_BERSERK, "btnBerserkSpell"},
                                   {SPELL_LIGHTNING, "btnLightning"}};

std::string SpellOf(const TextCooldownBtn& button) {
    for (const auto& [spell, symbol] : SYMBOLS) {
        if (button.ClassName() == symbol) return std::string(spell);
    }
    throw std::logic_error("Invalid");
}

double CooldownOf(std::string_view spell, const gGameData& profile) {
    if (spell == SPELL_WIND) return profile.WindCooldown;
    if (spell == SPELL_METEOR) return profile.MeteorCooldown;
    if (spell == SPELL_BERSERK) return profile.BerserkCooldown;
    // Whatever is not named above gets lightning's constant, so a new spell needs a line of its
    // own.
    return LIGHTNING_COOLDOWN;
}

std::string DescriptionOf(const std::string& spell, const gGameData& profile) {
    std::string text = gDataBank::GetInstance().GetText(spell + "Desc");
    // Replaces the first occurrence only and passes over a text without the placeholder, so all
    // three values can be offered to every spell.
    const auto fill = [&text](std::string_view placeholder, double value) {
        if (const auto at = text.find(placeholder); at != std::string::npos) {
            text.replace(at, placeholder.size(), ToText(value));
        }
    };
    fill("<damage>", spell == SPELL_METEOR ? profile.MeteorDamage : gLightningSpell::DAMAGE);
    // Shown as a percentage: a multiplier of 1.5 would read 150.
    fill("<speed>", ToInt(BERSERK_MULTIPLIER * 100));
    fill("<duration>", profile.BerserkDuration);
    return text;
}

}  // namespace

SpellTooltip::SpellTooltip() : Panel("sprSpellTooltip") {
    // Otherwise the panel could take the pointer from a button under it, whose MouseOut would then
    // ask for the tooltip to go.
    mouseEnabled = mouseChildren = false;
}

const char* SpellTooltip::SymbolOf(std::string_view spell) {
    const auto found = std::ranges::find(SYMBOLS, spell, &SpellSymbol::Spell);
    if (found == std::end(SYMBOLS)) throw std::logic_error("Invalid");
    return found->Symbol;
}

void SpellTooltip::Show(const TextCooldownBtn& button, std::optional<int> hotKey) {
    Hide();
    const std::string spell = SpellOf(button);
    const gGameData& profile = *IGame::Game()->GetGameData();
    SetText("txtTitle", gDataBank::GetInstance().GetText(spell + "Title"));
    SetText("txtDesc", DescriptionOf(spell, profile));
    SetText("txtHotKey", "hot key: " + (hotKey ? std::to_string(*hotKey) : "-"));
    SetNumber("txtCooldown", RoundToInt(CooldownOf(spell, profile)));

    m_icon = Library::Create<Clip>(button.ClassName());
    m_icon->name = "icon";
    m_icon->SetPosition(ICON_POSITION);
    AddChild(m_icon);

    // Height is read once the texts and the icon are in, since they can change it.
    SetPosition(button.LocalToGlobal({}) - Vec2{0, Height()});
    IGame::GetLayer(LAYER_GUI).AddChild(Shared());
}

void SpellTooltip::Hide() {
    if (m_icon) std::exchange(m_icon, nullptr)->RemoveFromParent();
    RemoveFromParent();
}
