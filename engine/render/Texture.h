// A picture held in memory as 32-bit RGBA pixels: the named pictures of the assets and the
// pictures downloaded at run time. Decoding goes through SDL2_image; pictures larger than
// kMaxSide on either side are refused. A PNG file is decoded lazily: its size comes from the
// file's header, so layout never waits for pixels, and the pixels are decoded when first asked
// for (surface, pixel or opaque), which for a picture on screen is when it is first drawn.
// Canvases upload a texture to the GPU when they first draw it and again after each change (its
// version grows with every successful load); a large picture read from a file may then give up its
// decoded pixels until they are needed again. A file that turns out not to decode is logged once
// and its pixels become the stand-in checkerboard at the picture's size.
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
    // A PNG is only looked at here (its header); other formats are decoded at once.
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& path, std::string* error = nullptr);
    // The stand-in for a picture that cannot be shown: a magenta and white checkerboard.
    static std::shared_ptr<Texture> checkerboard(int width, int height);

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
    // True when every pixel was fully opaque as the picture was made or loaded, so it can be drawn
    // without blending (a picture not decoded yet is decoded to tell).
    bool opaque() const;
    // The pixels, as an RGBA32 SDL surface owned by this texture; a picture not decoded yet, or
    // whose pixels were released, is decoded from its file first.
    SDL_Surface* surface() const;
    // Frees the decoded pixels of a picture read from a file once a canvas holds its own copy of
    // them; they are decoded again from the file when next asked for. Sizes, version and opacity
    // stay as they were. Pictures made in memory keep their pixels.
    void releasePixels() const;
    // True while the decoded pixels are in memory.
    bool holdsPixels() const { return surface_ != nullptr; }

  private:
    void adopt(SDL_Surface* decoded);
    void remember();
    // Decodes the file into surface_, or, when it no longer decodes to the known size, paints the
    // stand-in there instead (logged) and forgets the file.
    void decodeFile() const;

    mutable SDL_Surface* surface_{nullptr};
    mutable std::filesystem::path file_;  // where the pixels came from, when read from a file
    int width_{0};
    int height_{0};
    std::size_t bytes_{0};
    std::uint64_t id_{0};
    std::uint64_t version_{0};
    mutable bool opaque_{true};
    mutable bool opacityKnown_{true};  // false until a lazily read picture is first decoded
};

}  // namespace engine::render
