/*
 * Lets the player rearrange spell buttons by dragging them, and writes the result back as spell
 * names. The order of m_buttons is the central state: an entry's index decides its place on the
 * screen, its tooltip's slot number and whether it is saved. A drag runs from PickUp through
 * MoveHeldButton on each frame to Drop, with m_dragBtn set in between. Initialize has to run
 * before the dialog can be used, since it makes the buttons and sets the list that closing writes
 * to.
 */
#include "screens/mcSpellSelectCls.h"

#include <algorithm>
#include <utility>

#include "core/gGameData.h"
#include "screens/SpellTooltip.h"
#include "screens/TextCooldownBtn.h"
#include "screens/gButton.h"

namespace {

constexpr std::size_t NUM_SLOTS = 3;
constexpr double SPELLBTN_X = -137;
constexpr double SPELLBTN_OFFSETX = 61;
constexpr double SPELLBTN_Y = 4;
constexpr double RESERVEDSPELLBTN_X = 84;
constexpr double RESERVEDSPELLBTN_Y = 4;
constexpr std::string_view NAME_PREFIX = "spell_";

Vec2 PlaceOf(std::size_t entry) {
    // Entries 0, 1 and 2 lie at x = -137, -76 and -15; whatever follows goes to the reserve place.
    if (entry >= NUM_SLOTS) return {RESERVEDSPELLBTN_X, RESERVEDSPELLBTN_Y};
    return {SPELLBTN_X + SPELLBTN_OFFSETX * static_cast<double>(entry), SPELLBTN_Y};
}

}  // namespace

mcSpellSelectCls::mcSpellSelectCls()
    : Dialog("mcSpellSelect"), m_spellTooltips(std::make_shared<SpellTooltip>()) {}

void mcSpellSelectCls::Destroy() {
    m_spellTooltips->Hide();
    Dialog::Destroy();
}

void mcSpellSelectCls::Initialize(gGameData& profile) {
    m_spells = &profile.Spells;
    for (const std::string& spell : profile.Spells) AddSpellButton(spell);
    // The profile's spells were added first and so hold the slots in their saved order; a spell
    // that it lacks comes after them.
    for (const char* spell : {SPELL_WIND, SPELL_METEOR, SPELL_BERSERK, SPELL_LIGHTNING}) {
        if (std::ranges::count(profile.Spells, spell) == 0) AddSpellButton(spell);
    }
    PutInPlace();

    AddControl(OnClick("closeBtn", [this] { OnCloseClick(); }));
    OnEveryFrame([this] { MoveHeldButton(); });
    AddListener(EventType::MouseUp, *this, [this](Event& event) { Drop(event.stagePos); });
}

void mcSpellSelectCls::AddSpellButton(const std::string& spell) {
    TextCooldownBtn& button = *Content().AddNew<TextCooldownBtn>(SpellTooltip::SymbolOf(spell));
    // The name carries the spell: OnCloseClick cuts the prefix off again to learn what lies in a
    // slot.
    button.name = std::string(NAME_PREFIX) + spell;
    button.Initialize();
    button.SetEnable(true);
    button.ShowTooltipsCb = [this](TextCooldownBtn& asking, bool bShow) { ShowTooltip(asking, bShow); };
    button.AddListener(EventType::MouseDown, *this, [this, &button](Event&) { PickUp(button); });
    m_buttons.push_back(&button);
}

void mcSpellSelectCls::PutInPlace() {
    for (std::size_t entry = 0; entry < m_buttons.size(); ++entry) {
        m_buttons[entry]->SetPosition(PlaceOf(entry));
        m_buttons[entry]->mouseChildren = true;
        m_buttons[entry]->SetEnable(true);
    }
}

void mcSpellSelectCls::PickUp(TextCooldownBtn& button) {
    if (m_dragBtn) return;
    m_dragBtn = &button;
    button.mouseEnabled = button.mouseChildren = false;
    Content().AddChild(button.Shared());
}

void mcSpellSelectCls::MoveHeldButton() {
    if (!m_dragBtn || !IsOpen()) return;
    m_dragBtn->SetPosition(Content().MousePosition() - Vec2{m_dragBtn->Width(), m_dragBtn->Height()} / 2);
}

void mcSpellSelectCls::Drop(Vec2 pointer) {
    if (!m_dragBtn || !IsOpen()) return;
    const auto held = std::ranges::find(m_buttons, std::exchange(m_dragBtn, nullptr));
    const auto target = std::ranges::find_if(m_buttons, [&](const TextCooldownBtn* button) {
        // The held button is itself under the pointer, so without this test it could be found as
        // its own target.
        return button != *held && button->HitTestBox(pointer);
    });
    // Only the two entries change places: with A B C D, dropping D on B gives A D C B. With no
    // target the order stays, and PutInPlace sends the button back.
    if (target != m_buttons.end()) std::iter_swap(held, target);
    PutInPlace();
}

void mcSpellSelectCls::ShowTooltip(const TextCooldownBtn& button, bool bShow) {
    if (!bShow || m_dragBtn) {
        m_spellTooltips->Hide();
        return;
    }
    // Entries 0 to 2 are passed on as slots 1 to 3, and the reserve as no slot.
    const auto entry = static_cast<std::size_t>(std::ranges::find(m_buttons, &button) - m_buttons.begin());
    m_spellTooltips->Show(button,
                          entry < NUM_SLOTS ? std::optional(static_cast<int>(entry) + 1) : std::nullopt);
}

void mcSpellSelectCls::OnCloseClick() {
    for (std::size_t slot = 0; slot < NUM_SLOTS; ++slot) {
        // The list is overwritten in place and does not grow, so it must already have an entry for
        // each slot; at() throws otherwise.
        m_spells->at(slot) = m_buttons[slot]->name.substr(NAME_PREFIX.size());
    }
    PutInPlace();
    Close();
}

void mcSpellSelectCls::OnClosed() {
    if (CloseCb) CloseCb();
}
