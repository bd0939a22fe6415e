#pragma once

#include <SDL_render.h>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/host/Image.h"

// Keeps images as textures. Small pictures share atlas pages, so that a crowd of figures is drawn in a few
// batches; everything else has a texture of its own, which goes when it has not been drawn for a while.
class TextureCache {
public:
    enum class Source { Picture, Graphics, Text, White };
    enum class Look { Plain, Grey, Silhouette };

    struct Key {
        Source source;
        std::uint64_t id = 0;
        double scale = 0;
        Look look = Look::Plain;

        auto operator<=>(const Key&) const = default;
    };

    using Texture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

    struct Entry {
        SDL_Texture* texture = nullptr;
        Rect texels;  // as fractions of the texture
        Rect area;
        std::vector<Rect> patches{};  // of a large texture, the texels worth drawing; empty: all
        bool bOpaque = false;
        std::uint64_t revision = 0;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
        Texture own{nullptr, SDL_DestroyTexture};
    };

    explicit TextureCache(SDL_Renderer& renderer);

    // False on SDL's software renderer, which can blend only straight alpha.
    bool IsPremultiplied() const { return m_blendMode != SDL_BLENDMODE_BLEND; }
    SDL_BlendMode BlendMode() const { return m_blendMode; }

    // Null if the image is not kept at that revision. Entries stay valid for the frame.
    const Entry* Find(const Key& key, std::uint64_t revision);
    const Entry& Keep(const Key& key, std::uint64_t revision, Image image);

    // Frees all that was kept of a picture, at every scale and look.
    void Forget(Source source, std::uint64_t id);
    // Frees what has not been asked for in this frame, beyond a small reserve.
    void DropIdle();
    void EndFrame();
    void Clear();

private:
    Texture MakeTexture(int width, int height) const;
    SDL_Point PlaceInAtlas(int width, int height);

    struct Shelf {
        int top;
        int height;
        int used;
    };

    SDL_Renderer& m_renderer;
    SDL_BlendMode m_blendMode;
    std::map<Key, Entry> m_entries;
    std::vector<Texture> m_pages;
    std::vector<Shelf> m_shelves;  // of the last page
    std::uint64_t m_frame = 0;
};
