/*
 * Moves the clip to the label that fits each mouse event.
 */
#include "screens/ButtonMovie.h"

#include "screens/InterfaceSounds.h"

ButtonMovie::ButtonMovie(std::string_view symbol) : Clip(symbol) {
    useHandCursor = true;
    AddListener(EventType::MouseDown, *this, [this](Event&) { GotoAndStop("down"); });
    AddListener(EventType::MouseOut, *this, [this](Event&) { GotoAndStop("up"); });
    AddListener(EventType::MouseOver, *this, [this](Event&) {
        GotoAndStop("hover");
        // A button that is not enabled still changes its look, but silently.
        if (enabled) PlayInterfaceSound("button_hover");
    });
}
