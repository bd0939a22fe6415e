#pragma once

#include <span>
#include <vector>

#include "platform/display/Canvas.h"
#include "platform/display/Graphics.h"
#include "platform/host/TextureCache.h"

class DisplayObject;

// Draws the display tree as textured triangles. Vector art is rasterised on first use at the size that it has
// on the screen, so it is crisp in a window of any size.
class Renderer : public Canvas {
public:
    explicit Renderer(SDL_Renderer& renderer) : m_renderer(renderer), m_textures(renderer) {}

    // Draws the tree, magnified by `scale`, into that part of the output.
    void Render(const DisplayObject& root, const SDL_Rect& viewport, double scale);

    // For when the driver has lost the textures.
    void ForgetTextures() { m_textures.Clear(); }

    void DrawPicture(const PictureDef& picture, const DrawState& state) override;
    void DrawGraphics(const Graphics& graphics, const DrawState& state) override;
    void DrawText(const TextLayout& text, const DrawState& state) override;
    void PushMask(const Rect& area) override;
    void PopMask() override;

private:
    using Entry = TextureCache::Entry;

    // A channel above 1 is lost. A tint without alpha adds light instead of covering.
    struct Tint {
        double red, green, blue, alpha;
    };

    template <class MakeImage>
    const Entry& Fetch(const TextureCache::Key& key, std::uint64_t revision, const MakeImage& makeImage);
    template <class MakeImage>
    void DrawImage(TextureCache::Key key, std::uint64_t revision, const DrawState& state,
                   const MakeImage& makeImage);

    DrawState RootState() const { return {.matrix = Matrix::Scaling(m_scale), .color = {}}; }
    void PreparePictures();
    double RasterScale(const Matrix& matrix) const;
    bool IsVisible(const Rect& area, const Matrix& matrix) const;
    void DrawMesh(const Graphics::Mesh& mesh, const DrawState& state);
    void DrawPlainRectangle(const Graphics::Figure& rectangle, const DrawState& state);
    void AddQuad(const Entry& entry, const Rect& area, const Rect& texels, const Matrix& matrix, Tint tint);
    void AddTriangles(const Entry& entry, std::span<const Vec2> points, std::span<const Vec2> texels,
                      std::span<const int> indices, const Matrix& matrix, Tint tint);
    void ApplyMask();
    void Flush();

    SDL_Renderer& m_renderer;
    TextureCache m_textures;
    double m_scale = 1;
    const DisplayObject* m_rootToPrepare = nullptr;  // null once this frame's pictures are ready
    std::vector<Rect> m_masks;                       // the first is the whole viewport

    // The batch being gathered.
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blendMode = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};
