#pragma once

#include <optional>

#include "screens/Panel.h"

class TextCooldownBtn;

// Says what a spell does, above its button in the HUD or in the loadout.
class SpellTooltip : public Panel {
public:
    SpellTooltip();

    // The name of the clip that is this spell's button.
    static const char* SymbolOf(std::string_view spell);

    void Show(const TextCooldownBtn& button, std::optional<int> hotKey);
    void Hide();

private:
    std::shared_ptr<Clip> m_icon;
};
