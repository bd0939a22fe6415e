#pragma once

#include "platform/display/Sprite.h"

struct PictureDef;

// A sheet of paper that turns onto the view and away again, folded along a moving line. Whatever part of the
// view it covers takes no mouse.
class PageTurn : public Sprite {
public:
    enum State { STATE_CLOSE, STATE_OPEN, STATE_OPENING, STATE_CLOSING };

    // The page as it lies when its bottom-right corner is pulled to `Corner`.
    struct Fold {
        Vec2 Corner;
        Vec2 TopCorner;  // where the top-right corner lands
        Vec2 Foot;       // the ends of the crease
        Vec2 Head;
        Vec2 TopCornerOnPaper;  // as fractions of the unfolded page
    };

    std::function<void()> OpenedCb;
    std::function<void()> ClosedCb;

    void Initialize(const PictureDef& texture, double width, double height, double duration);
    void Destroy();

    void StartClosing();
    void StartOpening();
    bool IsClosed() const { return m_state == STATE_CLOSE; }
    bool IsOpened() const { return m_state == STATE_OPEN; }

    Fold FoldAt(Vec2 corner) const;

private:
    void OnEnterFrame();
    void Arrive(State state, std::function<void()> callback);
    void DrawPage(const Fold& fold);
    void DrawShadow(const Fold& fold);

    const PictureDef* m_pageTexture = nullptr;
    double m_curTime = 0;
    double m_duration = 1;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    State m_state = STATE_CLOSE;
};
