/*
 * Turns images into SDL textures and decides how long they live. Keep puts small vector pictures
 * and the white image on shared pages, which PlaceInAtlas fills shelf by shelf, and gives the rest
 * textures of their own. Find stamps an entry with the current frame, and DropIdle reads those
 * stamps to choose what goes. Entries on a page merely point to its texture, so pages and their
 * entries have to go together. Whoever holds a batch must send it off before calling anything here
 * that frees textures.
 */
#include "platform/host/TextureCache.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int LARGEST_IN_ATLAS = 200;
constexpr std::size_t MAX_PAGES = 10;
constexpr int SHELF_STEP = 8;

// Idle pictures are worth keeping, within reason. Text and drawings are cheap to make and rarely come back.
constexpr std::size_t IDLE_PICTURE_BUDGET = 16 << 20;
constexpr std::uint64_t IDLE_TEXT_FRAMES = 10;

// The runs of tiles that show anything. Scenery in front of a battlefield is as large as the window and
// mostly clear, and without a graphics card a clear pixel costs as much as any other.
std::vector<Rect> PatchesOf(const Image& image) {
    constexpr int TILE = 64;
    const auto showsAnything = [&image](int left, int top) {
        for (int y = top; y < std::min(top + TILE, image.height); ++y) {
            const auto row = image.pixels.begin() + std::ptrdiff_t{y} * image.width;
            if (std::any_of(row + left, row + std::min(left + TILE, image.width), std::identity{}))
                return true;
        }
        return false;
    };

    std::vector<Rect> patches;
    for (int top = 0; top < image.height; top += TILE) {
        for (int left = 0; left < image.width; left += TILE) {
            // Neighbouring tiles that show something become one patch, which ends at the first
            // clear tile. In an image 200 wide whose first two tiles show, the patch starts at 0
            // and is 128/200 = 0.64 wide.
            const int start = left;
            while (left < image.width && showsAnything(left, top)) left += TILE;
            if (left == start) continue;
            // The last tile of a row or column may reach past the image, hence the limits on width
            // and height.
            patches.push_back({1.0 * start / image.width, 1.0 * top / image.height,
                               1.0 * (std::min(left, image.width) - start) / image.width,
                               1.0 * std::min(TILE, image.height - top) / image.height});
        }
    }
    return patches;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer& renderer)
    : m_renderer(renderer),
      m_blendMode(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)) {
    // Not every SDL renderer takes a custom blend mode, so it is tried on a throwaway texture.
    // After a refusal IsPremultiplied is false, and Keep converts each image to straight alpha.
    if (SDL_SetTextureBlendMode(MakeTexture(1, 1).get(), m_blendMode) != 0) m_blendMode = SDL_BLENDMODE_BLEND;
}

const TextureCache::Entry* TextureCache::Find(const Key& key, std::uint64_t revision) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end() || found->second.revision != revision) return nullptr;
    // Looking an entry up counts as using it, even if nothing is drawn.
    found->second.lastFrame = m_frame;
    return &found->second;
}

const TextureCache::Entry& TextureCache::Keep(const Key& key, std::uint64_t revision, Image image) {
    if (key.look == Look::Grey) image.DrainColor();
    if (key.look == Look::Silhouette) image.Whiten();
    if (!IsPremultiplied()) image.Unpremultiply();

    Entry entry{.texels = {0, 0, 1, 1},
                .area = image.area,
                .bOpaque = image.bOpaque,
                .revision = revision,
                .lastFrame = m_frame,
                .bytes = image.pixels.size() * sizeof(std::uint32_t)};
    SDL_Rect place{0, 0, image.width, image.height};

    // Only vector pictures (those with a scale) have the clear border that keeps neighbours apart.
    const bool bShares = key.source == Source::White || (key.source == Source::Picture && key.scale > 0);
    if (bShares && std::max(image.width, image.height) <= LARGEST_IN_ATLAS) {
        const SDL_Point corner = PlaceInAtlas(image.width, image.height);
        place.x = corner.x;
        place.y = corner.y;
        // PlaceInAtlas has just placed the image on the last page, so that is the one to point to.
        entry.texture = m_pages.back().get();
        entry.texels = {1.0 * place.x / PAGE_SIDE, 1.0 * place.y / PAGE_SIDE, 1.0 * place.w / PAGE_SIDE,
                        1.0 * place.h / PAGE_SIDE};
    } else {
        entry.own = MakeTexture(image.width, image.height);
        entry.texture = entry.own.get();
        // Patches are fractions of the image and serve as texels too, which works because the
        // image fills this texture.
        if (!image.bOpaque && key.source == Source::Picture) entry.patches = PatchesOf(image);
    }
    SDL_UpdateTexture(entry.texture, &place, image.pixels.data(), image.width * 4);
    // Replacing an older revision destroys its own texture, which is why Fetch flushes first.
    return m_entries.insert_or_assign(key, std::move(entry)).first->second;
}

TextureCache::Texture TextureCache::MakeTexture(int width, int height) const {
    Texture texture(
        SDL_CreateTexture(&m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height),
        SDL_DestroyTexture);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SDL_Point TextureCache::PlaceInAtlas(int width, int height) {
    // Heights are rounded up to a multiple of 8, so that images of similar height share a shelf:
    // 13 and 16 both go on one of 16.
    const int shelfHeight = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    auto shelf = std::ranges::find_if(
        m_shelves, [&](const Shelf& s) { return s.height == shelfHeight && s.used + width <= PAGE_SIDE; });
    if (shelf == m_shelves.end()) {
        // Without shelves there is no page to fill, and a top at the page's end forces a new one
        // below.
        int top = m_shelves.empty() ? PAGE_SIDE : m_shelves.back().top + m_shelves.back().height;
        if (top + shelfHeight > PAGE_SIDE) {
            m_pages.push_back(MakeTexture(PAGE_SIDE, PAGE_SIDE));
            // Filtering reaches a little beyond each image, and must not find stale memory there.
            const std::vector<std::uint32_t> clear(PAGE_SIDE * PAGE_SIDE);
            SDL_UpdateTexture(m_pages.back().get(), nullptr, clear.data(), PAGE_SIDE * 4);
            // Shelves describe the newest page alone, so room left on earlier pages is given up.
            m_shelves.clear();
            top = 0;
        }
        shelf = m_shelves.insert(m_shelves.end(), {top, shelfHeight, 0});
    }
    shelf->used += width;
    return {shelf->used - width, shelf->top};
}

void TextureCache::EndFrame() {
    // An atlas is never repacked: when it has grown too large it starts afresh with what is in use.
    if (m_pages.size() > MAX_PAGES) {
        // These entries point into the pages that are about to go. Their images are made again
        // when next asked for.
        std::erase_if(m_entries, [](const auto& item) { return !item.second.own; });
        m_pages.clear();
        m_shelves.clear();
    }
    // Must come before the frame number moves on, or all that was just drawn would count as idle.
    DropIdle();
    ++m_frame;
}

void TextureCache::Forget(Source source, std::uint64_t id) {
    // A place on an atlas page stays taken until the pages are cleared.
    std::erase_if(m_entries,
                  [&](const auto& item) { return item.first.source == source && item.first.id == id; });
}

void TextureCache::DropIdle() {
    std::vector<decltype(m_entries)::iterator> idlePictures;
    for (auto item = m_entries.begin(); item != m_entries.end();) {
        const Entry& entry = item->second;
        const bool bPicture = item->first.source == Source::Picture;
        if (entry.own && bPicture && entry.lastFrame != m_frame) idlePictures.push_back(item);
        // Text last used in frame 5 goes once frame 16 is reached, since 11 exceeds 10.
        const bool bExpired = entry.own && !bPicture && m_frame - entry.lastFrame > IDLE_TEXT_FRAMES;
        item = bExpired ? m_entries.erase(item) : std::next(item);
    }

    // The most recently used come first and get the budget. Erasing from a map leaves the other
    // iterators valid, so the list can be worked through.
    std::ranges::sort(idlePictures, std::greater{}, [](auto item) { return item->second.lastFrame; });
    std::size_t kept = 0;
    for (const auto item : idlePictures) {
        // One that does not fit is dropped, but an older, smaller one may still fit: of 10, 8 and
        // 4 MiB the first and last stay.
        if (kept + item->second.bytes > IDLE_PICTURE_BUDGET) {
            m_entries.erase(item);
        } else {
            kept += item->second.bytes;
        }
    }
}

void TextureCache::Clear() {
    m_entries.clear();
    m_pages.clear();
    m_shelves.clear();
}
