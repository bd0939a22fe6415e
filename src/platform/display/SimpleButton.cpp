/*
 * Turns mouse events into button states and shows a state by its label or, where the art lacks
 * that label, by tint and shift. The constructor's listeners feed SetState(), which moves the
 * playhead, and DrawContent() supplies the fallback look. Both read GetState(), so a disabled
 * button counts as up while m_state goes on following the mouse.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/Canvas.h"
#include "platform/display/Library.h"

namespace {

const ClipClass<SimpleButton> registration("SimpleButton");

constexpr const char* STATE_LABELS[] = {"up", "over", "down"};
constexpr ColorTransform LIT{1.2, 1.17, 1.08, 6, 4, 0};
constexpr ColorTransform PRESSED{0.88, 0.86, 0.86};
constexpr Vec2 SINK{0, 1};

}  // namespace

SimpleButton::SimpleButton(std::string_view symbol) : SimpleButton(Library::GetClip(symbol)) {}

SimpleButton::SimpleButton(const ClipDef& definition) : Clip(definition) {
    mouseChildren = false;
    useHandCursor = true;
    const auto enterOn = [this](EventType type, State state) {
        AddListener(type, m_ownListeners, [this, state](Event&) { SetState(state); });
    };
    enterOn(EventType::MouseOver, State::Over);
    enterOn(EventType::MouseOut, State::Up);
    enterOn(EventType::MouseDown, State::Down);
    enterOn(EventType::MouseUp, State::Over);
}

void SimpleButton::SetState(State state) {
    m_state = state;
    const char* label = STATE_LABELS[static_cast<int>(GetState())];
    // An event that repeats the state must not restart its animation.
    if (FindLabel(label) && CurrentLabel() != label) GotoAndPlay(label);
    OnStateChanged(GetState());
}

void SimpleButton::DrawContent(Canvas& canvas, const DrawState& state) const {
    DrawState look = state;
    if (GetState() != State::Up && !FindLabel(STATE_LABELS[static_cast<int>(GetState())])) {
        look.color = state.color * (GetState() == State::Over ? LIT : PRESSED);
        // The shift applies before state.matrix, so it is one unit in the button's own
        // coordinates.
        if (GetState() == State::Down) look.matrix = state.matrix * Matrix::Translation(SINK);
    }
    Clip::DrawContent(canvas, look);
}
