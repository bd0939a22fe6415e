/*
 * Turns a page by moving its bottom-right corner: each frame advances the time, places the corner,
 * has FoldAt work out the crease, and draws the page and its shadows from that. Closed means that
 * the page covers the view, open that it lies turned over to the left. Initialize must come first,
 * as it sets the sizes and starts the frame listener.
 */
#include "screens/PageTurn.h"

#include <algorithm>

#include "core/Constants.h"
#include "krenn/kMath.h"
#include "platform/display/Graphics.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"

namespace {

constexpr double CREASE_ANGLE = kMath::DegToRad(70);
constexpr double CORNER_LIFT = 200;  // for a whole turn; the corner rises for half of it and then sinks
constexpr double RAY_LENGTH = 100;
constexpr double SHADOW_WIDTH = 50;
// Two triangles that share a diagonal, so the four corners must be given in order around the
// shape.
const std::vector<int> QUAD{0, 1, 2, 2, 3, 0};

// Where the line through p1 and p2 meets the one through p3 and p4: 0 at p3, 1 at p4.
double ComputeIntersectionRaySegment(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    constexpr double PARALLEL = 0.0001;
    const Vec2 ray = p2 - p1;
    const Vec2 segment = p4 - p3;
    const Vec2 gap = p1 - p3;
    const double a = ray.Dot(ray);
    const double b = ray.Dot(segment);
    const double c = segment.Dot(segment);
    const double d = ray.Dot(gap);
    const double e = segment.Dot(gap);
    const double denominator = a * c - b * b;
    // Nearly parallel lines would divide by almost nothing, so p1 stands in for the meeting point
    // and its place along the segment is returned.
    if (denominator < PARALLEL) return b > c ? d / b : e / c;
    // A ray from (5, 5) to (5, 0) against a segment from (0, 0) to (10, 0) gives (25 * 50 - 0) /
    // 2500 = 0.5.
    return (a * e - b * d) / denominator;
}

}  // namespace

void PageTurn::Initialize(const PictureDef& texture, double width, double height, double duration) {
    // Only the address is kept, so the picture must live until Destroy.
    m_pageTexture = &texture;
    m_pageWidth = width;
    m_pageHeight = height;
    m_duration = duration;
    m_curTime = 0;
    m_state = STATE_CLOSE;
    Stage::Get().AddListener(EventType::EnterFrame, *this, [this](Event&) { OnEnterFrame(); });
}

void PageTurn::Destroy() {
    m_pageTexture = nullptr;
    EndSubscriptions();
}

// Closing is opening played backwards in a mirror.
void PageTurn::StartClosing() {
    m_curTime = m_duration;
    m_state = STATE_CLOSING;
    scaleX = -1;
    x = m_pageWidth;
}

void PageTurn::StartOpening() {
    m_curTime = 0;
    m_state = STATE_OPENING;
    scaleX = 1;
    x = 0;
}

void PageTurn::OnEnterFrame() {
    if (m_state == STATE_OPENING) {
        // The end is tested before the time moves, so the final position has been drawn once
        // before the callback runs.
        if (m_curTime >= m_duration) Arrive(STATE_OPEN, OpenedCb);
        m_curTime = std::min(m_curTime + Time::fixedDeltaTime, m_duration);
    } else if (m_state == STATE_CLOSING) {
        if (m_curTime <= 0) Arrive(STATE_CLOSE, ClosedCb);
        m_curTime = std::max(m_curTime - Time::fixedDeltaTime, 0.0);
    }
    // Tested after the callbacks, since one of them may have called Destroy.
    if (!m_pageTexture) return;

    const double t = m_curTime / m_duration;
    // On a page of 600 by 400 the corner goes from (600, 400) through (0, 300) at half time to
    // (-600, 400).
    const Fold fold = FoldAt({m_pageWidth * (1 - 2 * t), m_pageHeight - CORNER_LIFT * std::min(t, 1 - t)});
    GetGraphics().Clear();
    DrawPage(fold);
    DrawShadow(fold);
}

void PageTurn::Arrive(State state, std::function<void()> callback) {
    // The state changes first, so the callback sees the page as arrived and may start the next
    // turn. It runs as a copy, so it may replace the member it came from.
    m_state = state;
    if (callback) callback();
}

PageTurn::Fold PageTurn::FoldAt(Vec2 corner) const {
    const Vec2 topLeft{0, 0};
    const Vec2 topRight{m_pageWidth, 0};
    const Vec2 bottomRight{m_pageWidth, m_pageHeight};
    const Vec2 bottomLeft{0, m_pageHeight};

    // The crease passes midway between the corner's old and new places, always at the same slant,
    // and its foot is where it meets the bottom edge. That foot is held at the left edge when it
    // would pass it.
    const Vec2 middle = (corner + bottomRight) / 2;
    const double footAt = ComputeIntersectionRaySegment(
        middle, middle - Vec2::FromAngle(CREASE_ANGLE) * RAY_LENGTH, bottomLeft, bottomRight);
    const Vec2 foot{std::max(footAt, 0.0) * m_pageWidth, m_pageHeight};

    // A page that lies flat has nothing turned over.
    const Vec2 along = (foot - corner).Normalized();
    if (along.IsZero()) return {corner, topRight, foot, topRight, {1, 0}};

    // The turned bottom edge runs from the corner to the foot. The turned side stands square to
    // it, one page height long, and the crease ends where the turned top edge meets the flat one.
    const Vec2 topCorner = corner - along.Perpendicular() * m_pageHeight;
    const Vec2 onTopEdge = topCorner + along * RAY_LENGTH;
    const double headAt = ComputeIntersectionRaySegment(topCorner, onTopEdge, topLeft, topRight);
    if (headAt <= 1) return {corner, topCorner, foot, {std::max(headAt, 0.0) * m_pageWidth, 0}, {1, 0}};

    // The crease ends on the right edge, and only a triangle is turned over.
    const double up =
        std::min(ComputeIntersectionRaySegment(topCorner, onTopEdge, bottomRight, topRight), 1.0);
    // The top-right corner of the paper stays flat here, so the head serves as the top corner too.
    // With `up` at 0.75 and a height of 400 the head is at y = 100, a quarter of the way down the
    // picture.
    const Vec2 head{m_pageWidth, (1 - up) * m_pageHeight};
    return {corner, head, foot, head, {1, 1 - up}};
}

void PageTurn::DrawPage(const Fold& fold) {
    const auto onPaper = [this](Vec2 point) { return Vec2{point.x / m_pageWidth, point.y / m_pageHeight}; };
    const auto drawQuad = [this](std::vector<Vec2> corners, std::vector<Vec2> texturePoints) {
        // The paper reads the same way round while the page is mirrored.
        if (m_state != STATE_OPENING) {
            for (Vec2& point : texturePoints) point.x = 1 - point.x;
        }
        GetGraphics().DrawTriangles({m_pageTexture, std::move(corners), std::move(texturePoints), QUAD});
    };
    // First the part still lying flat, then the part turned over. Both use the same picture points
    // at head and foot, so the picture meets at the crease.
    drawQuad({{0, m_pageHeight}, {0, 0}, fold.Head, fold.Foot},
             {{0, 1}, {0, 0}, onPaper(fold.Head), onPaper(fold.Foot)});
    drawQuad({fold.Corner, fold.TopCorner, fold.Head, fold.Foot},
             {{1, 1}, fold.TopCornerOnPaper, onPaper(fold.Head), onPaper(fold.Foot)});
}

// One band falls on what lies beyond the crease, the other on the part that is turned over. Both are darkest
// along the crease.
void PageTurn::DrawShadow(const Fold& fold) {
    // Near the left edge the shadow narrows with what is left of the page: a foot at x = 20 gives
    // a width of 20.
    const double width = std::min(SHADOW_WIDTH, fold.Foot.x);
    if (width <= 0) return;
    const auto drawBand = [&](Vec2 fromHead, Vec2 fromFoot) {
        GetGraphics().DrawTriangles({&Library::GetPicture("page_shadow"),
                                     {fold.Foot, fold.Head, fold.Head + fromHead, fold.Foot + fromFoot},
                                     {{0, 0.5}, {0, 0.5}, {1, 0.5}, {1, 0.5}},
                                     QUAD});
    };
    const Vec2 back = (fold.Corner - fold.Foot).Normalized();
    drawBand({width, 0}, {width, 0});
    // Each end is no longer than the paper's edge there, so on a turned triangle the band closes
    // to a point at the head.
    drawBand(back * std::min(width, fold.Head.Distance(fold.TopCorner)),
             back * std::min(width, fold.Foot.Distance(fold.Corner)));
}
