/*
 * Records figures and textured meshes for a renderer to draw later, and answers hit tests on them.
 * Each addition widens the stored bounds and raises the revision, so a renderer can compare id and
 * revision instead of contents. All figures pass through Add, which drops the unusable ones;
 * meshes have their own list and bounds.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <span>

namespace {

// Counts up from 1, so a new drawing does not share an id with an earlier one, even if it is built
// at the same address.
std::uint64_t lastId = 0;

Rect BoxAround(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    const auto [left, right] = std::ranges::minmax(points, {}, &Vec2::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Vec2::y);
    return {left.x, top.y, right.x - left.x, bottom.y - top.y};
}

// By the even-odd rule: a ray to the right crosses the outline an odd number of times.
bool PolygonContains(std::span<const Vec2> corners, Vec2 point) {
    bool bInside = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        // One end must lie strictly below the point's height and the other not, so a corner shared
        // by two edges is not counted twice. Level edges never pass this test, which keeps the
        // division from meeting zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) {
            bInside = !bInside;
        }
    }
    return bInside;
}

}  // namespace

Graphics::Graphics() : m_id(++lastId) {}

void Graphics::Clear() {
    // Clearing an empty drawing leaves the revision alone, so nothing is rendered again for it.
    if (m_figures.empty() && m_meshes.empty()) return;
    m_figures.clear();
    m_meshes.clear();
    m_figureBounds = m_meshBounds = {};
    ++m_revision;
}

void Graphics::DrawRect(const Rect& rect, std::optional<Fill> fill, std::optional<Stroke> stroke) {
    Add({Figure::Kind::Rectangle,
         {rect.TopLeft(), {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}},
         0,
         fill,
         stroke});
}

void Graphics::DrawCircle(Vec2 centre, double radius, std::optional<Fill> fill,
                          std::optional<Stroke> stroke) {
    Add({Figure::Kind::Circle, {centre}, radius, fill, stroke});
}

void Graphics::DrawPolygon(std::vector<Vec2> points, std::optional<Fill> fill, std::optional<Stroke> stroke) {
    Add({Figure::Kind::Polygon, std::move(points), 0, fill, stroke});
}

void Graphics::DrawPolyline(std::vector<Vec2> points, const Stroke& stroke) {
    Add({Figure::Kind::Polyline, std::move(points), 0, std::nullopt, stroke});
}

void Graphics::DrawTriangles(Mesh mesh) {
    m_meshBounds = m_meshBounds.United(BoxAround(mesh.points));
    m_meshes.push_back(std::move(mesh));
    ++m_revision;
}

void Graphics::Add(Figure figure) {
    const auto isFinite = [](Vec2 point) { return std::isfinite(point.x + point.y); };
    // Covers reads points[0] of a circle, so no figure may be stored without points.
    if (figure.points.empty() || !std::ranges::all_of(figure.points, isFinite)) return;
    // Half of a stroke lies outside the outline: a circle of radius 10 with a stroke of 4 reaches
    // 12 from its centre.
    const double margin = figure.radius + (figure.stroke ? figure.stroke->width / 2 : 0);
    m_figureBounds = m_figureBounds.United(BoxAround(figure.points).Inflated(margin));
    m_figures.push_back(std::move(figure));
    ++m_revision;
}

// Only what is filled counts, however faint: a clear fill makes an area that takes the mouse.
bool Graphics::Covers(Vec2 point) const {
    if (!Bounds().Contains(point)) return false;
    for (const Figure& figure : m_figures) {
        if (!figure.fill) continue;
        if (figure.kind == Figure::Kind::Circle ? figure.points[0].Distance(point) <= figure.radius
                                                : PolygonContains(figure.points, point)) {
            return true;
        }
    }
    for (const Mesh& mesh : m_meshes) {
        const auto corner = [&mesh](std::size_t i) {
            return mesh.points[static_cast<std::size_t>(mesh.indices[i])];
        };
        // Three indices make a triangle, and one or two left over are ignored. Only the triangles
        // are tested, so transparent parts of the picture count as well.
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec2 triangle[] = {corner(i), corner(i + 1), corner(i + 2)};
            if (PolygonContains(triangle, point)) return true;
        }
    }
    return false;
}
