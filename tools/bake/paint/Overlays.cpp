#include "Overlays.h"

namespace paint {
namespace {

// The room that things take about the point they stand on.
constexpr Box UNIT{-34, -80, 34, 16};
constexpr Box SPOT{-32, -50, 32, 16};
constexpr Box ARROW{-23, -18, 23, 18};
constexpr Box BANNER{-24, -44, 24, 44};
constexpr double SPAWN_QUEUE = 600;

// The nearest overlay that is drawn in front of a unit at the point.
const Layout::Piece* OverlayFor(const Scene& scene, Point at) {
    const Layout::Piece* best = nullptr;
    const auto rank = [&](const Layout::Piece& piece) {
        return std::pair(piece.depth < at.y + 10, (piece.centre - at).Length());
    };
    for (const Layout::Piece& piece : scene.layout.scenery)
        if (!scene.pictures.contains(piece.picture) && (!best || rank(piece) < rank(*best))) best = &piece;
    return best;
}

std::vector<Shape> AreasToHide(const Scene& scene, const Layout::Piece& overlay) {
    const Layout& layout = scene.layout;
    std::vector<Shape> areas;
    for (const Layout::Link& link : layout.links) {
        if (!link.IsInside() || link.IsHidden()) continue;
        Line way{layout.Node(link.from), layout.Node(link.to)};
        if (std::ranges::count(layout.entries, link.from))
            way.front() = way.front() - Heading(way, 0) * SPAWN_QUEUE;
        for (Point at : Resampled(way, 6))
            if (OverlayFor(scene, at) == &overlay) areas.push_back({Moved(UNIT.Corners(), at)});
    }
    for (const auto& [picture, shape] : scene.covers)
        if (picture == overlay.picture) areas.push_back(shape);
    return areas;
}

}  // namespace

Canvas CutOverlay(const Scene& scene, const Layout::Piece& overlay, const Canvas& background) {
    const std::vector<Shape> areas = AreasToHide(scene, overlay);
    const Box& map = background.Bounds();
    Point half{1, 1};
    for (const Shape& area : areas) {
        for (Point corner : area.outline) {
            const Point out =
                Point{std::clamp(corner.x, map.left, map.right), std::clamp(corner.y, map.top, map.bottom)} -
                overlay.centre;
            half = {std::max(half.x, std::ceil(std::abs(out.x))),
                    std::max(half.y, std::ceil(std::abs(out.y)))};
        }
    }

    Canvas cut(BoundsOf({overlay.centre - half, overlay.centre + half}));
    for (const Shape& area : areas) cut.Within(area, [&] { cut.Fill(area.outline, Colour{}); });
    cut.With(CAIRO_OPERATOR_CLEAR, [&] {
        for (const Line& opening : scene.openings) cut.Fill(opening, Colour{});
        for (const Layout::Piece& spot : scene.layout.spots)
            if (spot.depth < overlay.depth) cut.Fill(Moved(SPOT.Corners(), spot.centre), Colour{});
        for (const Layout::Piece& sign : scene.layout.signs)
            if (sign.layer == overlay.layer && sign.depth < overlay.depth)
                cut.Fill(Moved((sign.picture == "castlebanner" ? BANNER : ARROW).Corners(), sign.centre),
                         Colour{});
    });
    cut.With(CAIRO_OPERATOR_IN, [&] { cut.Sheet(background); });
    return cut;
}

}  // namespace paint
