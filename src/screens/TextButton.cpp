/*
 * Lays a caption over the button's art and moves it with the press. SetText makes the field on its
 * first call, restyles it on each, and stores the resting height from which OnStateChanged works.
 */
#include "screens/TextButton.h"

#include "platform/display/Library.h"
#include "platform/display/TextField.h"

namespace {

const ClipClass<TextButton> registration("TextButton");

constexpr Rgb CREAM = 0xEAEACB;
constexpr Rgb DARK_BROWN = 0x51331A;
constexpr Vec2 SHADOW_OFFSET{2, 2};
constexpr double PRESSED_DROP = 2;
constexpr double SIDE_MARGIN = 16;

}  // namespace

void TextButton::SetText(std::string_view text, double fontSize) {
    if (!m_caption) {
        // Measured before the field is added, so the caption has no part in the bounds it is
        // fitted to.
        const Rect face = LocalBounds();
        m_caption = AddNew<TextField>();
        // Shorter by the drop, so the pressed caption still ends at the face's lower edge.
        m_caption->SetBox(face.width - 2 * SIDE_MARGIN, face.height - PRESSED_DROP);
        m_caption->SetPosition(face.x + SIDE_MARGIN, m_captionY = face.y);
    }
    m_caption->SetFormat({.size = fontSize,
                          .color = CREAM,
                          .font = FontStyle::Bold,
                          .align = TextAlign::Centre,
                          .verticalAlign = VerticalAlign::Middle,
                          .shadow = DARK_BROWN,
                          .shadowOffset = SHADOW_OFFSET});
    m_caption->SetText(text);
}

void TextButton::OnStateChanged(State state) {
    // Set from the resting height, not added to, so repeated presses do not pile up.
    if (m_caption) m_caption->y = m_captionY + (state == State::Down ? PRESSED_DROP : 0);
}
