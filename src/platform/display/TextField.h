#pragma once

#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextLayout.h"

// Text in a box whose top-left corner is the field's origin. Text is never cut off: what does not fit the box
// is set smaller until it does. A field lets the mouse through unless mouseEnabled is set.
class TextField : public DisplayObject {
public:
    // Without a box the field takes the size of its text, and its origin is that text's top-left corner, top
    // centre or top-right corner, as the format aligns it.
    explicit TextField(TextFormat format = {}, std::string_view text = {});

    // What is shown, without markup. '\n' breaks a line.
    const std::string& Text() const { return m_plain; }
    void SetText(std::string_view text);

    // Understands <br>, <b>, <i>, <u>, <font color="#RRGGBB">, &lt; &gt; and &amp;.
    void SetHtmlText(std::string_view html);

    const TextFormat& Format() const { return m_format; }
    void SetFormat(const TextFormat& format);
    void SetColor(Rgb color);

    // A height of 0 lets the field grow downwards with its text.
    void SetBox(double width, double height);

    double TextWidth() const { return Layout().width; }
    double TextHeight() const { return Layout().height; }
    const TextLayout& Layout() const;

    bool Covers(Vec2 localPoint) const override { return LocalBounds().Contains(localPoint); }

protected:
    Rect ContentBounds(const Matrix& transform) const override;
    void DrawContent(Canvas& canvas, const DrawState& state) const override;

private:
    void SetRuns(std::vector<TextRun> runs);

    TextFormat m_format;
    Vec2 m_box;
    std::vector<TextRun> m_runs;
    std::string m_plain;
    mutable std::optional<TextLayout> m_layout;
};
