/*
 * Keeps text as formatted runs and works out its layout only when somebody needs it. SetText and
 * SetHtmlText both go through SetRuns, which keeps the plain copy in step with the runs. A change
 * of runs, format or box drops the cached layout, and Layout() builds it again for the next
 * measuring, hit test or drawing.
 */
#include "platform/display/TextField.h"

#include "platform/display/Canvas.h"

TextField::TextField(TextFormat format, std::string_view text) : m_format(format) {
    mouseEnabled = false;
    SetText(text);
}

void TextField::SetText(std::string_view text) {
    SetRuns({{std::string(text)}});
}

void TextField::SetHtmlText(std::string_view html) {
    SetRuns(ParseHtmlText(html));
}

void TextField::SetRuns(std::vector<TextRun> runs) {
    // Setting the same text again keeps the finished layout, and with it the id by which
    // FrameDigest knows the text.
    if (runs == m_runs) return;
    m_runs = std::move(runs);
    m_plain.clear();
    for (const TextRun& run : m_runs) m_plain += run.text;
    m_layout.reset();
}

void TextField::SetFormat(const TextFormat& format) {
    if (format == m_format) return;
    m_format = format;
    m_layout.reset();
}

void TextField::SetColor(Rgb color) {
    TextFormat format = m_format;
    format.color = color & 0xFFFFFF;
    SetFormat(format);
}

void TextField::SetBox(double width, double height) {
    m_box = {width, height};
    m_layout.reset();
}

const TextLayout& TextField::Layout() const {
    if (!m_layout) m_layout = TextLayout::Make(m_runs, m_format, m_box);
    return *m_layout;
}

Rect TextField::ContentBounds(const Matrix& transform) const {
    const Rect text = Layout().area;
    // Each direction is judged alone: with a box of 100 x 0 and text 15 high, the bounds are 100
    // wide from the origin and as high as the text.
    return transform.Apply(Rect{m_box.x > 0 ? 0 : text.x, m_box.y > 0 ? 0 : text.y,
                                m_box.x > 0 ? m_box.x : text.width, m_box.y > 0 ? m_box.y : text.height});
}

void TextField::DrawContent(Canvas& canvas, const DrawState& state) const {
    if (!m_plain.empty()) canvas.DrawText(Layout(), state);
}
