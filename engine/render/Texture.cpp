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
#include <optional>
#include <vector>

namespace engine::render {
namespace {

// Every constructor draws its id from this one counter, so ids start at 1 and textures made on
// different threads still get different ones. A texture keeps its id when loadImage() gives it a
// new picture; only its version changes then.
std::atomic<std::uint64_t> nextId{1};

// RGBA32 names the byte order R, G, B, A in memory on any machine, which lets the code below read
// p[0] to p[3] as those channels. The result is null when SDL cannot create the surface, and the
// caller owns it.
SDL_Surface* makeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

struct PictureSize {
    std::uint32_t width{0};
    std::uint32_t height{0};
};

// PNG keeps its size in the header (the signature, then the IHDR chunk): none when the bytes do not
// begin as a PNG does.
std::optional<PictureSize> pngSize(std::string_view bytes) {
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes are the signature (8), the chunk's length (4), its name (4), the width (4) and the
    // height (4). The length is tested first, so that the comparisons and reads after it stay
    // inside bytes.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0 ||
        bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // PNG numbers have their highest byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. Without
    // the cast to unsigned char, a byte of 0x80 or more could be sign-extended and spoil the
    // higher bits.
    auto readBig = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return PictureSize{readBig(16), readBig(20)};
}

// Compared as unsigned numbers, because a header can hold values beyond the range of int, which
// would turn negative and pass. A side of exactly kMaxSide is accepted.
bool tooLarge(PictureSize size) {
    return size.width > static_cast<std::uint32_t>(Texture::kMaxSide) ||
           size.height > static_cast<std::uint32_t>(Texture::kMaxSide);
}

std::string tooLargeError() {
    return "the picture is larger than " + std::to_string(Texture::kMaxSide) + "x" +
           std::to_string(Texture::kMaxSide);
}

// The first `limit` bytes of a file (all of it by default), or none with the reason in error.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error,
                                    std::size_t limit = std::string::npos) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = std::filesystem::exists(path) ? "the file cannot be read" : "the file is missing";
        }
        return std::nullopt;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg() gives -1 on failure, which must be caught before the cast to an unsigned size below.
    if (size < 0) {
        if (error) {
            *error = "the file cannot be read";
        }
        return std::nullopt;
    }
    // A file shorter than the limit is no error: 10 bytes read with a limit of 24 come back as 10
    // bytes, which pngSize() then turns down. An empty file gives an empty string, refused later
    // by decodePicture().
    std::string bytes(std::min(static_cast<std::size_t>(size), limit), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        if (error) {
            *error = "the file cannot be read";
        }
        return std::nullopt;
    }
    return bytes;
}

void paintCheckerboard(SDL_Surface& surface) {
    constexpr int kSquare = 16;
    SDL_FillRect(&surface, nullptr, SDL_MapRGBA(surface.format, 0xFF, 0xFF, 0xFF, 0xFF));
    for (int y = 0; y < surface.h; y += kSquare) {
        // Odd rows of squares start one square further right: x starts at 0 for y = 0, at 16 for y
        // = 16 and at 0 again for y = 32. SDL clips the squares that reach over the edge.
        for (int x = (y / kSquare) % 2 * kSquare; x < surface.w; x += 2 * kSquare) {
            const SDL_Rect square{x, y, kSquare, kSquare};
            SDL_FillRect(&surface, &square, SDL_MapRGBA(surface.format, 0xE0, 0x00, 0xA0, 0xFF));
        }
    }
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
    // Rows are stepped by the pitch, since a surface may pad them beyond w * 4 bytes.
    const auto at = [pixels, pitch](int x, int y) {
        return pixels + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 4;
    };
    // Marks the pixels that carry a usable colour, not the visible ones: after the first pass it
    // includes transparent pixels that were given a colour.
    std::vector<std::uint8_t> filled(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            filled[cell(x, y)] = at(x, y)[3] != 0;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        // New colours are marked in a copy, so that they become sources only in the next pass;
        // otherwise colour would run on along the scan. In a single row with alphas 255, 0, 0, 0,
        // the first pass fills x = 1, the second x = 2, and x = 3 stays as it was.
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
                if (count > 0) {
                    std::uint8_t* p = at(x, y);
                    // Only the three colour bytes are written, so the alpha stays 0. The average
                    // is rounded down: reds of 200 and 101 give 301 / 2 = 150.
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

// Decodes a picture to RGBA32 pixels with the colour bled into its empty pixels; nullptr with the
// reason in error when it cannot be. opaque tells whether every pixel is fully opaque.
SDL_Surface* decodePicture(std::string_view bytes, bool& opaque, std::string& error) {
    if (bytes.empty()) {
        error = "no picture data";
        return nullptr;
    }
    // A PNG that is too large is refused from its header, before memory is spent on decoding it.
    // Other formats show their size only once decoded, hence the second test below.
    if (const auto size = pngSize(bytes); size && tooLarge(*size)) {
        error = tooLargeError();
        return nullptr;
    }
    // The stream reads straight from bytes without copying them, so they must outlive the
    // decoding. The 1 passed to IMG_Load_RW makes it close the stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        error = std::string("the picture cannot be decoded (") + IMG_GetError() + ")";
        return nullptr;
    }
    if (decoded->w > Texture::kMaxSide || decoded->h > Texture::kMaxSide) {
        error = "the picture is " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) +
                ", larger than " + std::to_string(Texture::kMaxSide) + "x" +
                std::to_string(Texture::kMaxSide);
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    // A picture decoded as RGBA32 already is kept as it is: converting would copy it whole.
    SDL_Surface* pixels = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The conversion makes a separate surface, so the decoded one is freed whether or not it
        // succeeded.
        pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!pixels) {
            error = std::string("the picture cannot be converted (") + SDL_GetError() + ")";
            return nullptr;
        }
    }
    // Some surfaces, such as RLE-encoded ones, have valid pixels only while locked, so the lock
    // spans both the opacity test and the bleeding.
    if (SDL_MUSTLOCK(pixels)) {
        SDL_LockSurface(pixels);
    }
    opaque = isOpaque(pixels);
    if (!opaque) {
        bleedColour(*pixels);
    }
    if (SDL_MUSTLOCK(pixels)) {
        SDL_UnlockSurface(pixels);
    }
    return pixels;
}

}  // namespace

Texture::Texture() : Texture(1, 1, Color::white()) {}

Texture::Texture(int width, int height, Color fill) : id_(nextId++) {
    // A side of 0 or less becomes 1, and one above the limit becomes kMaxSide.
    SDL_Surface* surface = makeSurface(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide));
    if (surface) {
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, Color::toByte(fill.r), Color::toByte(fill.g),
                                 Color::toByte(fill.b), Color::toByte(fill.a)));
    }
    surface_ = surface;
    // Judged by the byte written into the pixels rather than by the float, so that the flag agrees
    // with the surface.
    opaque_ = Color::toByte(fill.a) == 0xFF;
    remember();
}

Texture::~Texture() {
    SDL_FreeSurface(surface_);
}

// On failure the texture keeps its former picture, because adopt() is reached only with a decoded
// one. error may be null.
bool Texture::loadImage(std::string_view bytes, std::string* error) {
    std::string why;
    bool opaque = true;
    SDL_Surface* decoded = decodePicture(bytes, opaque, why);
    if (!decoded) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    }
    adopt(decoded);
    opaque_ = opaque;
    return true;
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& path, std::string* error) {
    // The signature and the IHDR chunk's width and height: the first 24 bytes.
    constexpr std::size_t kPngHeaderBytes = 24;
    const auto header = readFile(path, error, kPngHeaderBytes);
    if (!header) {
        return nullptr;
    }
    // A PNG with a plausible size is not decoded here: surface() does that at first use. Other
    // formats, and a PNG whose header gives a zero side, go through the full decoding below, which
    // also finds the reason for a failure.
    if (const auto size = pngSize(*header); size && size->width > 0 && size->height > 0) {
        if (tooLarge(*size)) {
            if (error) {
                *error = tooLargeError();
            }
            return nullptr;
        }
        auto texture = std::make_shared<Texture>();
        // The default constructor made a 1x1 surface. It has to go, since surface() decodes the
        // file only while surface_ is null.
        SDL_FreeSurface(texture->surface_);
        texture->surface_ = nullptr;
        texture->file_ = path;
        texture->width_ = static_cast<int>(size->width);
        texture->height_ = static_cast<int>(size->height);
        // What the pixels will take once decoded, counted in advance: 640x480 gives 1,228,800
        // bytes. The casts come first so that the product is not computed in 32 bits where sizes
        // are wider.
        texture->bytes_ = static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) * 4;
        texture->opacityKnown_ = false;
        ++texture->version_;
        return texture;
    }
    const auto bytes = readFile(path, error);
    if (!bytes) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    if (!texture->loadImage(*bytes, error)) {
        return nullptr;
    }
    // Set after loadImage(), because adopt() clears file_. With the path known, releasePixels()
    // may drop these pixels and surface() can decode them again.
    texture->file_ = path;
    return texture;
}

std::shared_ptr<Texture> Texture::checkerboard(int width, int height) {
    auto texture = std::make_shared<Texture>(width, height, Color::white());
    if (SDL_Surface* pixels = texture->surface()) {
        paintCheckerboard(*pixels);
    }
    return texture;
}

SDL_Surface* Texture::surface() const {
    if (!surface_ && !file_.empty()) {
        decodeFile();
    }
    return surface_;
}

bool Texture::opaque() const {
    // The first question about a PNG opened by its header costs a full decoding. The answer then
    // outlasts releasePixels().
    if (!opacityKnown_) {
        surface();
    }
    return opaque_;
}

void Texture::decodeFile() const {
    std::string error;
    bool opaque = true;
    const auto bytes = readFile(file_, &error);
    SDL_Surface* decoded = bytes ? decodePicture(*bytes, opaque, error) : nullptr;
    if (decoded && (decoded->w != width_ || decoded->h != height_)) {
        error = "its size is not the one its header gave";
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    if (!decoded) {
        Log::error("Picture '" + file_.string() + "' cannot be decoded: " + error + "; a stand-in is drawn");
        decoded = makeSurface(width_, height_);
        if (decoded) {
            paintCheckerboard(*decoded);
        }
        // The checkerboard is painted with full alpha, while a picture rejected for its size may
        // have left this false.
        opaque = true;
        file_.clear();  // nothing to decode again: the stand-in stays in memory
    }
    surface_ = decoded;
    opaque_ = opaque;
    opacityKnown_ = true;
}

// Does nothing for a texture without a file, whose pixels exist nowhere else. Size, byteSize() and
// opacity stay as recorded.
void Texture::releasePixels() const {
    if (!file_.empty() && surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

// Takes ownership of decoded. The path is cleared because the pixels no longer come from that
// file: kept, it would bring the old picture back after a release. opaque_ is left for the caller
// to set.
void Texture::adopt(SDL_Surface* decoded) {
    SDL_FreeSurface(surface_);
    surface_ = decoded;
    file_.clear();
    opacityKnown_ = true;
    remember();
    ++version_;
}

// To be called after surface_ has been replaced by a new picture. Decoding a file and releasing
// pixels skip it, as the recorded size must outlive the surface.
void Texture::remember() {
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

// The size of the decoded pixels, whether or not they are in memory at the moment.
std::size_t Texture::byteSize() const {
    return bytes_;
}

// May decode the file first. Outside the picture, or without a surface, the result is
// Color::clear(). A fully transparent pixel inside it can still carry the colour bled from its
// neighbours.
Color Texture::pixel(int x, int y) const {
    SDL_Surface* pixels = surface();
    if (!pixels || x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) {
        return Color::clear();
    }
    const auto* p = static_cast<const std::uint8_t*>(pixels->pixels) +
                    static_cast<std::ptrdiff_t>(y) * pixels->pitch + static_cast<std::ptrdiff_t>(x) * 4;
    return Color::fromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine::render
