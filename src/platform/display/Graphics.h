#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Rect.h"
#include "platform/display/Color.h"

struct PictureDef;

struct Fill {
    Rgb color = 0;
    double alpha = 1;
};

struct Stroke {
    double width = 1;
    Rgb color = 0;
    double alpha = 1;
};

// A drawing made in code, for what changes with the game: range circles, hit-point bars, the minimap, the
// turning page. Plain rectangles and meshes cost next to nothing. Other figures are rasterised again whenever
// the drawing changes, so what stays the same is best kept in a sprite of its own.
class Graphics {
public:
    struct Figure {
        enum class Kind { Rectangle, Polygon, Polyline, Circle };
        Kind kind;
        std::vector<Vec2> points;  // a circle has its centre
        double radius = 0;
        std::optional<Fill> fill;
        std::optional<Stroke> stroke;
    };

    // Triangles cut from a picture. Texture points are fractions of the picture, across and down.
    struct Mesh {
        const PictureDef* texture;
        std::vector<Vec2> points;
        std::vector<Vec2> texturePoints;
        std::vector<int> indices;
    };

    Graphics();

    void Clear();
    void DrawRect(const Rect& rect, std::optional<Fill> fill, std::optional<Stroke> stroke = {});
    void DrawCircle(Vec2 centre, double radius, std::optional<Fill> fill, std::optional<Stroke> stroke = {});
    void DrawPolygon(std::vector<Vec2> points, std::optional<Fill> fill, std::optional<Stroke> stroke = {});
    void DrawPolyline(std::vector<Vec2> points, const Stroke& stroke);
    void DrawLine(Vec2 from, Vec2 to, const Stroke& stroke) { DrawPolyline({from, to}, stroke); }

    // Meshes lie beneath the figures.
    void DrawTriangles(Mesh mesh);

    const std::vector<Figure>& Figures() const { return m_figures; }
    const std::vector<Mesh>& Meshes() const { return m_meshes; }
    Rect FigureBounds() const { return m_figureBounds; }
    Rect Bounds() const { return m_figureBounds.United(m_meshBounds); }
    bool Covers(Vec2 point) const;

    // Together they tell a renderer whether what it kept is still good.
    std::uint64_t Id() const { return m_id; }
    std::uint64_t Revision() const { return m_revision; }

private:
    void Add(Figure figure);

    std::vector<Figure> m_figures;
    std::vector<Mesh> m_meshes;
    Rect m_figureBounds;
    Rect m_meshBounds;
    std::uint64_t m_id;
    std::uint64_t m_revision = 0;
};
