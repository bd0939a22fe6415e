/*
 * Turns a walk over the display tree into batches of textured triangles for SDL. Render sets up
 * the frame and lets the tree draw itself through the Canvas methods, which look up or make a
 * texture and hand their corners to AddTriangles. Triangles gather there while texture and blend
 * mode stay the same, and Flush sends them off. So Flush has to run before anything that changes
 * the clip or frees a texture that the batch may hold. The first plain picture in view that a
 * frame lacks sets off PreparePictures, which walks the whole tree once more and makes the missing
 * images together.
 */
#include "platform/host/Renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <utility>

#include "platform/Numbers.h"
#include "platform/display/Picture.h"
#include "platform/host/Heap.h"
#include "platform/text/TextLayout.h"

using Look = TextureCache::Look;
using Source = TextureCache::Source;

namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, in the order in which CornersOf
// goes round.
constexpr int QUAD_INDICES[] = {0, 1, 2, 2, 3, 0};

// Rounds to the nearest byte, so 0.5 becomes 128. The clamp is where a share above 1 is cut off
// and where a negative one turns into nothing.
Uint8 ToByte(double share) {
    return static_cast<Uint8>(std::clamp(share, 0.0, 1.0) * 255 + 0.5);
}

std::array<Vec2, 4> CornersOf(const Rect& r) {
    return {r.TopLeft(), {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}};
}

// The greater length of the two matrix rows, so turning has no effect: a scaling by 2 and 3 gives
// 3, at whatever angle.
double Magnification(const Matrix& m) {
    return std::sqrt(std::max(m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d));
}

bool IsPlainRectangle(const Graphics::Figure& figure) {
    return figure.kind == Graphics::Figure::Kind::Rectangle;
}

// The picture's address is its id, so a picture that has gone must be forgotten before another can
// turn up at the same address. Bitmaps have scale 0 and share one texture at every size, while
// vector pictures have one for each raster scale.
TextureCache::Key KeyOf(const PictureDef& picture, double scale) {
    return {Source::Picture, reinterpret_cast<std::uintptr_t>(&picture),
            picture.kind == PictureDef::Kind::Vector ? scale : 0};
}

// Draws nothing, and reports every picture.
class PictureWalker : public Canvas {
public:
    using Visitor = std::function<void(const PictureDef&, const DrawState&)>;

    explicit PictureWalker(Visitor visit) : m_visit(std::move(visit)) {}

    // Masks are ignored below, so the visitor also hears of pictures that a mask would hide.
    void DrawPicture(const PictureDef& picture, const DrawState& state) override { m_visit(picture, state); }
    void DrawGraphics(const Graphics&, const DrawState&) override {}
    void DrawText(const TextLayout&, const DrawState&) override {}
    void PushMask(const Rect&) override {}
    void PopMask() override {}

private:
    Visitor m_visit;
};

// Runs the job for each index below count, in no fixed order and on up to four threads, the
// caller's among them. Jobs must therefore not touch each other's data. Six jobs start three more
// threads; one job or none starts no thread.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    constexpr std::size_t MAX_THREADS = 4;
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    // Declared after the counter and the lambda that the threads use, so the threads are joined
    // before those go. On return every job is done.
    std::vector<std::jthread> others;
    while (others.size() + 1 < std::min(count, MAX_THREADS)) others.emplace_back(work);
    work();
}

}  // namespace

void Renderer::Render(const DisplayObject& root, const SDL_Rect& viewport, double scale) {
    // Raster sizes are multiples of the window's scale, so after a change the kept images no
    // longer fit.
    if (scale != m_scale) m_textures.Clear();
    m_scale = scale;
    // Has to come before any drawing, as a new picture may have taken over the address. Forget
    // goes by the id alone, so the scale given here does not matter.
    for (const PictureDef* gone : Picture::TakeGone()) m_textures.Forget(Source::Picture, KeyOf(*gone, 0).id);
    m_masks = {{0, 0, 1.0 * viewport.w, 1.0 * viewport.h}};

    // SDL clears the whole output whatever the viewport, so the bars beside the stage get this
    // colour too.
    SDL_SetRenderDrawColor(&m_renderer, 0x14, 0x0D, 0x09, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&m_renderer);
    SDL_RenderSetViewport(&m_renderer, &viewport);
    m_rootToPrepare = &root;
    root.Draw(*this, RootState());
    // The last batch is still waiting. It has to go out before the viewport is reset and before
    // EndFrame, which may free its texture.
    Flush();
    SDL_RenderSetViewport(&m_renderer, nullptr);
    m_textures.EndFrame();
}

// The window's scale times a power of two, so that something that grows is not rasterised anew every frame.
// On a small window shapes get twice the pixels, or their thin lines would blur as they turn.
double Renderer::RasterScale(const Matrix& matrix) const {
    const double wanted = Magnification(matrix) * (m_scale < 1.5 ? 1.2 : 0.85);
    // Doubles from a quarter of the window's scale up to eight times that scale. At scale 1 an
    // unscaled shape wants 1.2 and gets 2; at scale 2 it wants 1.7 and gets 2. The factor 0.85
    // lets an image be stretched by up to about 18 percent before the next size is made.
    double scale = m_scale / 4;
    while (scale < wanted && scale < m_scale * 8) scale *= 2;
    return scale;
}

bool Renderer::IsVisible(const Rect& area, const Matrix& matrix) const {
    // Compares in pixels of the viewport, with a margin of four stage units, against the innermost
    // mask.
    return matrix.Apply(area).Inflated(m_scale * 4).Intersects(m_masks.back());
}

template <class MakeImage>
const Renderer::Entry& Renderer::Fetch(const TextureCache::Key& key, std::uint64_t revision,
                                       const MakeImage& makeImage) {
    // The image is made only on a miss. The reference points into a map, so adding further entries
    // does not move it.
    if (const Entry* kept = m_textures.Find(key, revision)) return *kept;
    // The batch may be waiting to draw the very texture that is about to be replaced.
    Flush();
    // The look is not passed on: Keep itself turns the plain image into the grey or the white one.
    return m_textures.Keep(key, revision, makeImage(key.scale));
}

// A vertex colour can only darken. Multipliers above 1 and offsets are light added in further passes.
template <class MakeImage>
void Renderer::DrawImage(TextureCache::Key key, std::uint64_t revision, const DrawState& state,
                         const MakeImage& makeImage) {
    const ColorTransform& c = state.color;
    const double a = state.alpha;
    const auto pass = [&](Look look, Tint tint) {
        // The key is this method's own copy, so each pass can look up another variant of the same
        // image.
        key.look = look;
        const Entry& entry = Fetch(key, revision, makeImage);
        if (entry.patches.empty()) AddQuad(entry, entry.area, entry.texels, state.matrix, tint);
        const Rect& area = entry.area;
        for (const Rect& patch : entry.patches) {
            // A patch is given in fractions of the image, and the matrix spreads it over the area.
            // For an area at x 10 that is 200 wide, a patch from 0.5 with width 0.25 lands at x
            // 110 and is 50 wide.
            AddQuad(entry, Matrix{area.width, 0, 0, area.height, area.x, area.y}.Apply(patch), patch,
                    state.matrix, tint);
        }
    };

    const Look look = c.bGreyscale ? Look::Grey : Look::Plain;
    // Colours are multiplied by alpha here, as the premultiplied blend mode expects; AddTriangles
    // divides it out again where that mode is missing.
    pass(look, {std::min(c.redMultiplier, 1.0) * a, std::min(c.greenMultiplier, 1.0) * a,
                std::min(c.blueMultiplier, 1.0) * a, a});
    if (std::max({c.redMultiplier, c.greenMultiplier, c.blueMultiplier}) > 1) {
        // A multiplier of 1.5 is drawn at 1 above and adds the other 0.5 here. Channels below 1
        // come out negative, which ToByte makes 0.
        pass(look, {(c.redMultiplier - 1) * a, (c.greenMultiplier - 1) * a, (c.blueMultiplier - 1) * a, 0});
    }
    if (std::max({c.redOffset, c.greenOffset, c.blueOffset}) >= 1) {
        // The silhouette is white in the image's shape, so the tint alone sets the colour that is
        // added. An offset of 51 adds a fifth of full brightness.
        pass(Look::Silhouette, {c.redOffset / 255 * a, c.greenOffset / 255 * a, c.blueOffset / 255 * a, 0});
    }
}

void Renderer::DrawPicture(const PictureDef& picture, const DrawState& state) {
    if (!IsVisible(picture.canvas, state.matrix)) {
        // Asking for a bitmap keeps it, ready for when the view scrolls to it.
        if (picture.kind == PictureDef::Kind::Bitmap) m_textures.Find(KeyOf(picture, 0), 0);
        return;
    }
    const TextureCache::Key key = KeyOf(picture, RasterScale(state.matrix));
    // PreparePictures makes plain images only, so a grey one does not set it off and is made by
    // DrawImage. Once the root is null, later misses in the frame are made one by one.
    if (m_rootToPrepare && !m_textures.Find(key, 0) && !state.color.bGreyscale) PreparePictures();
    DrawImage(key, 0, state, [&](double scale) { return Image::Of(picture, scale); });
}

// A missing picture seldom comes alone: a new screen or battlefield brings dozens. So the first one has all
// that the frame lacks made at once, on several cores. Bitmaps out of view are among them, or scrolling would
// stumble.
void Renderer::PreparePictures() {
    // Sorted by key, so a picture that the tree shows many times is made once.
    std::map<TextureCache::Key, const PictureDef*> missing;
    PictureWalker walker([&](const PictureDef& picture, const DrawState& state) {
        const bool bWanted = picture.kind == PictureDef::Kind::Bitmap ||
                             state.matrix.Apply(picture.canvas).Intersects(m_masks.front());
        const TextureCache::Key key = KeyOf(picture, RasterScale(state.matrix));
        // Find comes first for a reason: it marks each kept picture of the tree as used in this
        // frame, even one out of view, and DropIdle below then spares it.
        if (!m_textures.Find(key, 0) && bWanted && !state.color.bGreyscale) missing.emplace(key, &picture);
    });
    // Clears the root before the walk, so this happens at most once a frame.
    std::exchange(m_rootToPrepare, nullptr)->Draw(walker, RootState());

    // The last battlefield goes before the next one comes, so that the two are never in memory together.
    Flush();
    m_textures.DropIdle();
    const auto isBitmap = [](const auto& item) { return item.second->kind == PictureDef::Kind::Bitmap; };
    if (std::ranges::any_of(missing, isBitmap)) Heap::Trim();

    const std::vector jobs(missing.begin(), missing.end());
    std::vector<Image> images(jobs.size());
    // Each job writes to its own slot, so no lock is needed. The textures are made afterwards on
    // this thread, because SDL's renderer must not be used from several.
    InParallel(jobs.size(),
               [&](std::size_t i) { images[i] = Image::Of(*jobs[i].second, jobs[i].first.scale); });
    for (std::size_t i = 0; i < jobs.size(); ++i) m_textures.Keep(jobs[i].first, 0, std::move(images[i]));
}

void Renderer::DrawText(const TextLayout& text, const DrawState& state) {
    if (!IsVisible(text.area, state.matrix)) return;

    // Upright text at its own size is put on whole pixels, where it is sharpest.
    DrawState placed = state;
    Matrix& m = placed.matrix;
    // A turned matrix has a smaller `a`, so it fails this test. Text that passes is rasterised at
    // exactly the window's scale, one texel to a pixel; rounding the position then keeps the
    // filter from smearing it.
    const bool bUpright = m.a == m_scale && m.d == m_scale;
    if (bUpright) m.tx = std::round(m.tx), m.ty = std::round(m.ty);
    DrawImage({Source::Text, text.id, bUpright ? m_scale : RasterScale(m)}, 0, placed,
              [&](double scale) { return Image::Of(text, scale); });
}

void Renderer::DrawGraphics(const Graphics& graphics, const DrawState& state) {
    if (!IsVisible(graphics.Bounds(), state.matrix)) return;
    for (const Graphics::Mesh& mesh : graphics.Meshes()) DrawMesh(mesh, state);

    // Also true when there are no figures, so a drawing of meshes alone gets no texture of its
    // own. Plain rectangles need no rasterising either, however often they change.
    if (std::ranges::all_of(graphics.Figures(), IsPlainRectangle)) {
        for (const Graphics::Figure& rectangle : graphics.Figures()) DrawPlainRectangle(rectangle, state);
    } else {
        DrawImage({Source::Graphics, graphics.Id(), RasterScale(state.matrix)}, graphics.Revision(), state,
                  [&](double scale) { return Image::Of(graphics, scale); });
    }
}

void Renderer::DrawMesh(const Graphics::Mesh& mesh, const DrawState& state) {
    const PictureDef& picture = *mesh.texture;
    const Entry& entry =
        Fetch(KeyOf(picture, m_scale), 0, [&](double scale) { return Image::Of(picture, scale); });

    std::vector<Vec2> texels;
    for (const Vec2 point : mesh.texturePoints) {
        // Mesh points are fractions of the picture's canvas, but the image may cover a larger
        // area. With a canvas 100 wide at 0 and an area 102 wide from -1, the point 0.5 lies 51
        // into the area, which is half of its texels.
        const Vec2 inArea = picture.canvas.TopLeft() - entry.area.TopLeft() +
                            Vec2{std::clamp(point.x, 0.0, 1.0) * picture.canvas.width,
                                 std::clamp(point.y, 0.0, 1.0) * picture.canvas.height};
        texels.push_back({entry.texels.x + inArea.x / entry.area.width * entry.texels.width,
                          entry.texels.y + inArea.y / entry.area.height * entry.texels.height});
    }
    const double a = state.alpha;
    AddTriangles(entry, mesh.points, texels, mesh.indices, state.matrix, {a, a, a, a});
}

void Renderer::DrawPlainRectangle(const Graphics::Figure& rectangle, const DrawState& state) {
    // All corners use the centre of a 3 by 3 white image, so filtering finds white on every side.
    // It sits in the atlas, so rectangles can share a batch with small pictures.
    const Entry& white = Fetch({Source::White}, 0, [](double) {
        return Image{3, 3, {}, false, std::vector<std::uint32_t>(9, 0xFFFFFFFF)};
    });
    const auto paint = [&](const Rect& area, Rgb color, double alpha) {
        const ColorTransform& c = state.color;
        const double a = alpha * state.alpha;
        if (a <= 0) return;
        // With a white texel the final colour can be worked out here, so multipliers above 1 and
        // offsets need no further passes.
        AddQuad(white, area, Rect::Around(white.texels.Centre(), 0, 0), state.matrix,
                {(RedOf(color) * c.redMultiplier + c.redOffset / 255) * a,
                 (GreenOf(color) * c.greenMultiplier + c.greenOffset / 255) * a,
                 (BlueOf(color) * c.blueMultiplier + c.blueOffset / 255) * a, a});
    };

    const Vec2 size = rectangle.points[2] - rectangle.points[0];
    const Rect box{rectangle.points[0].x, rectangle.points[0].y, size.x, size.y};
    if (rectangle.fill) paint(box, rectangle.fill->color, rectangle.fill->alpha);
    if (!rectangle.stroke) return;

    const double w = rectangle.stroke->width;
    const Rect outer = box.Inflated(w / 2);
    // The stroke straddles the edge. The side bands stop short of the top and bottom ones, or a
    // translucent stroke would show darker corners. A 100 by 50 box with a stroke of 4 gets bands
    // 104 wide and sides 46 high.
    for (const Rect& side :
         {Rect{outer.x, outer.y, outer.width, w}, Rect{outer.x, outer.Bottom() - w, outer.width, w},
          Rect{outer.x, outer.y + w, w, box.height - w},
          Rect{outer.Right() - w, outer.y + w, w, box.height - w}}) {
        paint(side, rectangle.stroke->color, rectangle.stroke->alpha);
    }
}

void Renderer::AddQuad(const Entry& entry, const Rect& area, const Rect& texels, const Matrix& matrix,
                       Tint tint) {
    AddTriangles(entry, CornersOf(area), CornersOf(texels), QUAD_INDICES, matrix, tint);
}

void Renderer::AddTriangles(const Entry& entry, std::span<const Vec2> points, std::span<const Vec2> texels,
                            std::span<const int> indices, const Matrix& matrix, Tint tint) {
    // An opaque image at full alpha replaces what lies under it, which spares the blending.
    SDL_BlendMode blendMode = entry.bOpaque && tint.alpha >= 1 ? SDL_BLENDMODE_NONE : m_textures.BlendMode();
    if (!m_textures.IsPremultiplied()) {
        // Straight alpha would scale the added light by 0, so such a tint goes through SDL's
        // additive mode at alpha 1.
        if (tint.alpha == 0) blendMode = SDL_BLENDMODE_ADD, tint.alpha = 1;
        // Undoes the callers' multiplication: red 0.25 at alpha 0.5 becomes 0.5.
        tint = {tint.red / tint.alpha, tint.green / tint.alpha, tint.blue / tint.alpha, tint.alpha};
    }
    if (entry.texture != m_texture || blendMode != m_blendMode) Flush();
    m_texture = entry.texture;
    m_blendMode = blendMode;

    const SDL_Color color{ToByte(tint.red), ToByte(tint.green), ToByte(tint.blue), ToByte(tint.alpha)};
    const auto toSdl = [](Vec2 v) { return SDL_FPoint{static_cast<float>(v.x), static_cast<float>(v.y)}; };
    // Must run before the vertices are added, as their number so far is the offset. With four
    // waiting, a quad's 0, 1, 2 become 4, 5, 6.
    for (const int index : indices) m_indices.push_back(static_cast<int>(m_vertices.size()) + index);
    for (std::size_t i = 0; i < points.size(); ++i) {
        m_vertices.push_back({toSdl(matrix.Apply(points[i])), color, toSdl(texels[i])});
    }
}

void Renderer::PushMask(const Rect& area) {
    const Rect& outer = m_masks.back();
    const Vec2 corner{std::max(area.x, outer.x), std::max(area.y, outer.y)};
    // A mask can only narrow the one around it. Where the two do not meet, the size is held at 0
    // instead of going negative.
    m_masks.push_back({corner.x, corner.y, std::max(std::min(area.Right(), outer.Right()) - corner.x, 0.0),
                       std::max(std::min(area.Bottom(), outer.Bottom()) - corner.y, 0.0)});
    ApplyMask();
}

void Renderer::PopMask() {
    // Each pop must match a push, for the viewport has to stay at the bottom of the stack.
    m_masks.pop_back();
    ApplyMask();
}

void Renderer::ApplyMask() {
    // What is waiting was gathered under the previous clip and must be drawn with it.
    Flush();
    const Rect& mask = m_masks.back();
    const SDL_Rect pixels{RoundToInt(mask.x), RoundToInt(mask.y), RoundToInt(mask.width),
                          RoundToInt(mask.height)};
    SDL_RenderSetClipRect(&m_renderer, m_masks.size() > 1 ? &pixels : nullptr);
}

void Renderer::Flush() {
    if (m_texture) {
        // Set at each flush, because the same texture may be drawn with different modes within a
        // frame.
        SDL_SetTextureBlendMode(m_texture, m_blendMode);
        SDL_RenderGeometry(&m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
    }
    m_texture = nullptr;
    m_vertices.clear();
    m_indices.clear();
}
