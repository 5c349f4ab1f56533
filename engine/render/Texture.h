// A decoded picture held in memory as 32-bit RGBA pixels: the named pictures of the assets and the
// pictures downloaded at run time. Decoding goes through SDL2_image; pictures larger than
// kMaxSide on either side are refused. Canvases upload a texture to the GPU when they first draw it
// and again after each change (its version grows with every successful load).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

struct SDL_Surface;

namespace engine::render {

class Texture {
  public:
    // The largest width or height a picture may have.
    static constexpr int kMaxSide = 4096;

    // A 1x1 opaque white texture, ready to receive a picture with loadImage.
    Texture();
    // A texture of the given size filled with one colour (sizes are clamped to 1..kMaxSide).
    Texture(int width, int height, Color fill);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces the pixels with the picture encoded in bytes (PNG, JPEG, ...). On failure the
    // texture keeps its pixels, false is returned and, if error is given, it receives why.
    bool loadImage(std::string_view bytes, std::string* error = nullptr);
    // Reads a picture file; none (with the reason in error) when it is missing, unreadable or too large.
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& path, std::string* error = nullptr);

    int width() const;
    int height() const;
    // Bytes of pixel memory.
    std::size_t byteSize() const;
    // The colour of one pixel (for checks); transparent outside the picture.
    Color pixel(int x, int y) const;
    // A number that tells textures apart for the lifetime of the program.
    std::uint64_t id() const { return id_; }
    // Grows with every change of the pixels.
    std::uint64_t version() const { return version_; }
    // True when every pixel is fully opaque, so the picture can be drawn without blending.
    bool opaque() const { return opaque_; }
    // The pixels, as an RGBA32 SDL surface owned by this texture.
    SDL_Surface* surface() const { return surface_; }

  private:
    void adopt(SDL_Surface* decoded);

    SDL_Surface* surface_{nullptr};
    std::uint64_t id_{0};
    std::uint64_t version_{0};
    bool opaque_{true};
};

}  // namespace engine::render
