/*
 * Cuts an overlay's picture out of the painted background so that units walking along interior
 * links are hidden behind it. The areas to hide come from the links and from covers recorded by
 * the painting steps; together they form a mask. Openings are cleared from the mask first, then
 * each spot and sign behind the overlay is either noted for drawing again or given a cleared room.
 * The background's colours come in last, so the finished background must be passed in.
 */
#include "Overlays.h"

#include <cstdint>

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
        // False sorts before true, so a piece deep enough to be in front wins over a nearer one
        // that is not. At y 100, a depth of 120 at distance 300 beats a depth of 105 at distance
        // 10.
        return std::pair(piece.depth < at.y + 10, (piece.centre - at).Length());
    };
    // Scenery that has a painted picture of its own is passed over. The result is null when
    // nothing else is left.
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
        // A link that begins at an entry is stretched 600 units backwards, so that units queueing
        // before it are hidden too.
        if (std::ranges::count(layout.entries, link.from))
            way.front() = way.front() - Heading(way, 0) * SPAWN_QUEUE;
        // The unit box is 68 wide and 96 high, so boxes 6 apart overlap and leave no gaps along
        // the way. Each point goes to one overlay only.
        for (Point at : Resampled(way, 6))
            if (OverlayFor(scene, at) == &overlay) areas.push_back({Moved(UNIT.Corners(), at)});
    }
    for (const auto& [picture, shape] : scene.covers)
        if (picture == overlay.picture) areas.push_back(shape);
    return areas;
}

Box Moved(const Box& box, Point by) {
    return {box.left + by.x, box.top + by.y, box.right + by.x, box.bottom + by.y};
}

// Whether nothing of the sheet is clear over a box of the world.
bool CoversAll(const Canvas& sheet, const Box& box) {
    cairo_surface_t* surface = sheet.Pixels().get();
    cairo_surface_flush(surface);
    const Box& bounds = sheet.Bounds();
    const auto pixel = [](double at) { return int(std::lround(at * PIXELS_PER_UNIT)); };
    const int left = pixel(box.left - bounds.left), right = pixel(box.right - bounds.left);
    const int top = pixel(box.top - bounds.top), bottom = pixel(box.bottom - bounds.top);
    // A box that reaches past the sheet counts as not covered.
    if (left < 0 || top < 0 || right > cairo_image_surface_get_width(surface) ||
        bottom > cairo_image_surface_get_height(surface))
        return false;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
        for (int x = left; x < right; ++x)
            if (row[x] >> 24 != 0xff) return false;
    }
    return true;
}

}  // namespace

Overlay CutOverlay(const Scene& scene, const Layout::Piece& overlay, const Canvas& background) {
    const std::vector<Shape> areas = AreasToHide(scene, overlay);
    const Box& map = background.Bounds();
    // The larger distance on either side is used for both, which keeps the overlay's position in
    // the middle: corners 50 to the left and 30 to the right give a width of 100. Starting at 1
    // avoids an empty canvas when there are no areas.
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

    Overlay cut{Canvas(BoundsOf({overlay.centre - half, overlay.centre + half})), {}};
    Canvas& picture = cut.picture;
    for (const Shape& area : areas) picture.Within(area, [&] { picture.Fill(area.outline, Colour{}); });
    picture.With(CAIRO_OPERATOR_CLEAR, [&] {
        for (const Line& opening : scene.openings) picture.Fill(opening, Colour{});
    });

    // What the game draws behind the overlay is seen in front of it, either through room cut around it or,
    // where it stands wholly in front of the overlay's scenery, drawn again by the overlay itself.
    std::vector<Line> rooms;
    // Rooms are collected here and cleared afterwards, because CoversAll reads the mask: a room
    // cut at once could make a neighbour's box look clear.
    const auto standing = [&](Point centre, const Box& room) {
        if (CoversAll(picture, Moved(room, centre)))
            cut.fronts.push_back(centre - Point{picture.Bounds().left, picture.Bounds().top});
        else
            rooms.push_back(Moved(room.Corners(), centre));
    };
    for (const Layout::Piece& spot : scene.layout.spots)
        if (spot.depth < overlay.depth) standing(spot.centre, SPOT);
    for (const Layout::Piece& sign : scene.layout.signs)
        if (sign.layer == overlay.layer && sign.depth < overlay.depth)
            standing(sign.centre, sign.picture == "castlebanner" ? BANNER : ARROW);
    picture.With(CAIRO_OPERATOR_CLEAR, [&] {
        for (const Line& room : rooms) picture.Fill(room, Colour{});
    });
    // Keeps the background only where the mask has paint, so the colour used for the mask does not
    // matter.
    picture.With(CAIRO_OPERATOR_IN, [&] { picture.Sheet(background); });
    return cut;
}

}  // namespace paint
