// Decoding with SDL2_image into RGBA32 surfaces, the size limit, and colour bleeding into fully
// transparent pixels so that scaled pictures get no dark fringes from the black of empty pixels.
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/PictureScaling.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::render {
namespace {

// Ids start at 1 and are taken by the one constructor that the other delegates to, so a finished
// texture never keeps the 0 of its field. The counter is atomic so that textures built on
// different threads still get different ids.
std::atomic<std::uint64_t> nextId{1};

// Returns null when SDL cannot allocate the surface. RGBA32 puts the bytes in memory as R, G, B, A
// on either byte order, which the indexing by p[0] to p[3] in this code relies on.
SDL_Surface* makeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

// PNG keeps its size in the header: a picture that is too large is refused before it is decoded.
bool pngHeaderTooLarge(std::string_view bytes) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The width and height end at byte 24, so shorter data is not read that far. Anything that is
    // not a PNG passes here and has its size checked by loadImage after decoding.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
        return false;
    }
    auto readBig = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast keeps bytes from 0x80 up from being sign-extended into the higher bits. For
            // example, 00 00 10 01 gives 0x1001 = 4097, one more than kMaxSide.
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return readBig(16) > static_cast<std::uint32_t>(Texture::kMaxSide) ||
           readBig(20) > static_cast<std::uint32_t>(Texture::kMaxSide);
}

// Gives every fully transparent pixel the average colour of its visible neighbours (twice, so that
// two pixels of margin carry colour), keeping it transparent.
void bleedColour(SDL_Surface& surface) {
    const int w = surface.w;
    const int h = surface.h;
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    const int pitch = surface.pitch;
    // Index of a pixel in filled, and its first byte in pixels, computed in the width of sizes.
    const auto cell = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    };
    const auto at = [pixels, pitch](int x, int y) {
        // Rows are stepped by pitch, not by w * 4, because SDL may pad the end of a row.
        return pixels + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 4;
    };
    std::vector<std::uint8_t> filled(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Only alpha 0 counts as empty; a pixel with alpha 1 already keeps its own colour and
            // lends it to its neighbours.
            filled[cell(x, y)] = at(x, y)[3] != 0;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Newly coloured pixels are marked in a copy, so they become sources only in the next
        // pass. Marking them in filled at once would let colour run on across the picture in scan
        // order.
        std::vector<std::uint8_t> next = filled;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (filled[cell(x, y)]) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !filled[cell(nx, ny)]) {
                            continue;
                        }
                        const std::uint8_t* p = at(nx, ny);
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                        ++count;
                    }
                }
                // A pixel without any filled neighbour stays as it is, which also avoids a
                // division by zero. Reds of 255 and 100 average to 355 / 2 = 177; the alpha byte
                // is not written.
                if (count > 0) {
                    std::uint8_t* p = at(x, y);
                    for (int c = 0; c < 3; ++c) {
                        p[c] = static_cast<std::uint8_t>(sum[c] / count);
                    }
                    next[cell(x, y)] = 1;
                }
            }
        }
        filled = std::move(next);
    }
}

}  // namespace

Texture::Texture() : Texture(1, 1, Color::white()) {}

Texture::Texture(int width, int height, Color fill) : id_(nextId++) {
    // If this allocation fails, surface_ stays null and remember() records a size of 0x0.
    SDL_Surface* surface = makeSurface(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide));
    if (surface) {
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, Color::toByte(fill.r), Color::toByte(fill.g),
                                 Color::toByte(fill.b), Color::toByte(fill.a)));
    }
    surface_ = surface;
    opaque_ = Color::toByte(fill.a) == 0xFF;
    remember();
}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

bool Texture::loadImage(std::string_view bytes, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    };
    if (bytes.empty()) {
        return fail("no picture data");
    }
    if (pngHeaderTooLarge(bytes)) {
        return fail("the picture is larger than " + std::to_string(kMaxSide) + "x" +
                    std::to_string(kMaxSide));
    }
    // The stream reads the caller's bytes in place, so they must outlive the decoding. The 1
    // passed to IMG_Load_RW makes it close the stream, even when decoding fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        return fail(std::string("the picture cannot be decoded (") + IMG_GetError() + ")");
    }
    if (decoded->w > kMaxSide || decoded->h > kMaxSide) {
        // The size text is built before the surface is freed, since it reads the surface's fields.
        const std::string size = std::to_string(decoded->w) + "x" + std::to_string(decoded->h);
        SDL_FreeSurface(decoded);
        return fail("the picture is " + size + ", larger than " + std::to_string(kMaxSide) + "x" +
                    std::to_string(kMaxSide));
    }
    // The conversion makes a separate surface, so the decoded one is freed whether or not it
    // succeeds.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!converted) {
        return fail(std::string("the picture cannot be converted (") + SDL_GetError() + ")");
    }
    // Nothing in the texture has changed up to here, which is how a failed load leaves the old
    // pixels intact. From here adopt() owns the surface.
    adopt(converted);
    return true;
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = std::filesystem::exists(path) ? "the file cannot be read" : "the file is missing";
        }
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // A failed tellg gives -1, which becomes an empty buffer here and is refused by the next test.
    // An empty file passes that test and is then refused by loadImage as having no data.
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size < 0 || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        if (error) {
            *error = "the file cannot be read";
        }
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    if (!texture->loadImage(bytes, error)) {
        return nullptr;
    }
    // Set only after loadImage, because adopt() clears file_.
    texture->file_ = path;
    return texture;
}

SDL_Surface* Texture::surface() const {
    if (!surface_ && !file_.empty()) {
        std::string error;
        const std::shared_ptr<Texture> again = fromFile(file_, &error);
        if (again && again->width_ == width_ && again->height_ == height_) {
            // Takes the pixels out of the temporary texture and nulls its pointer, or its
            // destructor would free them. version_ stays the same, so the reload does not count as
            // a change. On failure surface_ stays null, and the next call tries the file again.
            surface_ = again->surface_;
            again->surface_ = nullptr;
        } else {
            Log::error("Picture '" + file_.string() +
                       "' cannot be decoded again: " + (again ? std::string("its size changed") : error));
        }
    }
    return surface_;
}

void Texture::releasePixels() const {
    // Without a file the pixels could not be brought back, so they are kept.
    if (!file_.empty() && surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

void Texture::adopt(SDL_Surface* decoded) {
    if (SDL_MUSTLOCK(decoded)) {
        SDL_LockSurface(decoded);
    }
    bleedColour(*decoded);
    opaque_ = isOpaque(decoded);
    if (SDL_MUSTLOCK(decoded)) {
        SDL_UnlockSurface(decoded);
    }
    SDL_FreeSurface(surface_);
    surface_ = decoded;
    // The new pixels may not come from the old file; a path left here would let surface() bring
    // back the wrong picture after a release.
    file_.clear();
    // Must follow the assignment of surface_, from which the sizes are read.
    remember();
    ++version_;
}

void Texture::remember() {
    // Copies of the surface's sizes let width(), height() and byteSize() answer after
    // releasePixels without decoding the file again.
    width_ = surface_ ? surface_->w : 0;
    height_ = surface_ ? surface_->h : 0;
    bytes_ = surface_ ? static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h) : 0;
}

int Texture::width() const {
    return width_;
}

int Texture::height() const {
    return height_;
}

std::size_t Texture::byteSize() const {
    // Still the full amount after releasePixels; holdsPixels() tells whether that memory is in
    // use.
    return bytes_;
}

Color Texture::pixel(int x, int y) const {
    // May decode a released picture again, and its pixels then stay in memory. The null test comes
    // first because the bounds are read from the surface.
    SDL_Surface* pixels = surface();
    if (!pixels || x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) {
        return Color::clear();
    }
    const auto* p = static_cast<const std::uint8_t*>(pixels->pixels) +
                    static_cast<std::ptrdiff_t>(y) * pixels->pitch + static_cast<std::ptrdiff_t>(x) * 4;
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine::render
