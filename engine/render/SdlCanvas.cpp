// Painting through SDL_Renderer: fills (rotated ones as two triangles), pictures with
// SDL_RenderCopyExF, texts through SDL2_ttf, and the texture caches behind them.
#include "engine/render/SdlCanvas.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/PictureScaling.h"
#include "engine/storage/Storage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Paints fills, pictures and texts through an SDL renderer and keeps the textures they need. A
// frame runs from beginFrame through clip and draw calls to endFrame, which evicts old cache
// entries and advances the frame counter that gives them their age. Full picture textures and
// copies scaled to one output size have separate caches but share one byte count; texts have a
// cache of their own. The current clip is cut to the repaint area, and draw calls are skipped when
// nothing is left. A layer texture can hold the painted first commands of a frame.
SDL_Color toSdl(Color color) {
    return {Color::toByte(color.r), Color::toByte(color.g), Color::toByte(color.b), Color::toByte(color.a)};
}

SDL_FRect toSdl(const Rect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

SDL_RendererFlip flipOf(const Quad& quad) {
    int flip = SDL_FLIP_NONE;
    if (quad.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (quad.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return static_cast<SDL_RendererFlip>(flip);
}

// Unturned rectangles get their edges on whole output pixels, so that pieces that share an edge
// (the slices of a nine-sliced picture) meet without a gap or an overlap.
SDL_FRect snapped(const Quad& quad, float scale) {
    if (quad.angle != 0.0f) {
        return toSdl(quad.rect);
    }
    // Edges are rounded, not the width, so two pieces with a common edge compute the same value
    // for it. At scale 1.5 an edge at 10.2 becomes round(15.3) / 1.5 = 10.
    const float left = std::round(quad.rect.x * scale) / scale;
    const float top = std::round(quad.rect.y * scale) / scale;
    const float right = std::round(quad.rect.right() * scale) / scale;
    const float bottom = std::round(quad.rect.bottom() * scale) / scale;
    return {left, top, right - left, bottom - top};
}

// SDL's software renderer cuts a rectangle's position and its size to whole output pixels each on
// its own, towards zero. At a scale that splits logical pixels, a snapped edge that came out a hair
// short of its pixel would lose a column or a row, and the slices of a picture would show the
// background between them. A sixty-fourth of an output pixel more on each, away from zero, lands
// both on the pixels they were snapped to (at a whole scale it changes nothing).
SDL_FRect cutSafe(SDL_FRect rect, float scale) {
    const float nudge = 1.0f / (64.0f * scale);
    const auto away = [nudge](float value) { return value < 0.0f ? value - nudge : value + nudge; };
    return {away(rect.x), away(rect.y), rect.w + nudge, rect.h + nudge};
}

// A part of a picture may get this many scaled copies at new sizes within kChurnFrames painted
// frames; past that its size is animating and it is drawn from the full texture until it settles.
constexpr int kMaxNewSizes = 4;
constexpr std::uint64_t kChurnFrames = 60;
// Scaled copies and size records not drawn for this many painted frames are released.
constexpr std::uint64_t kUnusedFrames = 120;

void prepare(SDL_Texture* texture, SDL_ScaleMode scaling = SDL_ScaleModeLinear) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scaling);
}

// An SDL stream that appends what is written to a string, so that a picture can be encoded in
// memory; it cannot be read, and seeking only tells where the end is.
SDL_RWops* appendingStream(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps only the string's address, so the string must outlive it.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        const bool toEnd = (whence == RW_SEEK_END || whence == RW_SEEK_CUR) && offset == 0;
        return toEnd ? size : SDL_SetError("this stream cannot seek");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t {
        SDL_SetError("this stream cannot be read");
        return 0;
    };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not of bytes: size 4 and count 10 append 40
        // bytes and return 10.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// The PNG bytes of a surface, in out; false (SDL's error set) when it cannot be encoded.
bool encodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* stream = appendingStream(out);
    // The final 1 hands the stream over to IMG_SavePNG_RW, which closes it; closing frees the
    // stream but leaves the string alone.
    return stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    keepsPixels_ = software_;
}

SdlCanvas::~SdlCanvas() {
    // The renderer is not destroyed here and must still exist at this point, because destroying an
    // SDL renderer frees its textures as well.
    dropLayer();
    for (auto& [id, entry] : pictures_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : scaled_) {
        SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
    }
}

void SdlCanvas::clear(Color color) {
    area_.reset();
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clippedAway_ = false;
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // SDL_RenderClear ignores the viewport and the clip, so the letterbox bars take the colour
    // too.
    SDL_RenderClear(renderer_);
}

void SdlCanvas::beginFrame(const std::optional<Rect>& area, Color background) {
    if (!area) {
        clear(background);
        return;
    }
    clip_.reset();
    area_ = area;
    // With the old clip reset, the area alone becomes the clip.
    applyClip();
    if (!clippedAway_) {
        const SDL_Color c = toSdl(background);
        // The background must replace the old pixels of the area, not mix with them. A fill is
        // used because SDL_RenderClear would ignore the clip and wipe the pixels that are to be
        // kept.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect = toSdl(*area);
        SDL_RenderFillRectF(renderer_, &rect);
    }
}

void SdlCanvas::fill(const Quad& quad, Color color) {
    if (clippedAway_ || color.a <= 0.0f) {
        return;
    }
    const SDL_Color c = toSdl(color);
    if (quad.angle == 0.0f) {
        // An opaque colour covers what is below it: a plain fill, no blending per pixel.
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const float scale = outputScale();
        const SDL_FRect rect = software_ ? cutSafe(snapped(quad, scale), scale) : snapped(quad, scale);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    const std::array<Vec2, 4> corners = quad.turnedCorners();
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {corners[i].x, corners[i].y};
        vertices[i].color = c;
        vertices[i].tex_coord = {0.0f, 0.0f};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlCanvas::drawPicture(const std::shared_ptr<const Texture>& picture, const Rect& source,
                            const Quad& quad, Color tint) {
    if (clippedAway_ || tint.a <= 0.0f || !picture || quad.rect.empty()) {
        return;
    }
    SDL_Rect src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                 std::max(1, static_cast<int>(std::lround(source.w))),
                 std::max(1, static_cast<int>(std::lround(source.h)))};
    const float scale = outputScale();
    const SDL_FRect dst = snapped(quad, scale);
    if (dst.w <= 0.0f || dst.h <= 0.0f) {
        return;
    }
    SDL_Texture* texture = nullptr;
    const int width = static_cast<int>(std::lround(dst.w * scale));
    const int height = static_cast<int>(std::lround(dst.h * scale));
    if (scaledCopies_ && quad.angle == 0.0f && width > 0 && height > 0 &&
        (width != src.w || height != src.h)) {
        texture = scaledTextureOf(picture, src, width, height);
        if (texture) {
            src = {0, 0, width, height};
        }
    }
    if (!texture) {
        texture = textureOf(picture);
    }
    if (!texture) {
        return;
    }
    const SDL_Color c = toSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture under an opaque tint covers what is below it: a copy, no blending.
    SDL_SetTextureBlendMode(
        texture, scaledCopies_ && c.a == 255 && picture->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (quad.angle == 0.0f && !quad.flipX && !quad.flipY) {
        const SDL_FRect to = software_ ? cutSafe(dst, scale) : dst;
        SDL_RenderCopyF(renderer_, texture, &src, &to);
        return;
    }
    const SDL_FPoint centre{quad.pivot.x, quad.pivot.y};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, quad.angle, &centre, flipOf(quad));
}

void SdlCanvas::drawText(std::string_view font, int rasterSize, std::string_view text, const Quad& quad,
                         Color color) {
    if (clippedAway_ || color.a <= 0.0f || text.empty() || quad.rect.empty()) {
        return;
    }
    SDL_Texture* texture = textTextureOf(font, rasterSize, text);
    if (!texture) {
        // No font: a bar where the text would stand keeps the layout visible.
        Quad bar = quad;
        // The bar is the middle half of the text's height. Its top moves down, so the pivot moves
        // up by as much and the bar turns about the same screen point: at height 40, y grows by
        // 10, the height becomes 20 and pivot.y drops by 10.
        bar.rect.y += quad.rect.h * 0.25f;
        bar.rect.h *= 0.5f;
        bar.pivot.y -= quad.rect.h * 0.25f;
        fill(bar, color.withAlpha(color.a * 0.4f));
        return;
    }
    const SDL_Color c = toSdl(color);
    // Cached texts are rendered in white, so modulation yields the wanted colour and one texture
    // serves all colours.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect dst = toSdl(quad.rect);
    const SDL_FPoint centre{quad.pivot.x, quad.pivot.y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, quad.angle, &centre, flipOf(quad));
}

void SdlCanvas::setClip(const std::optional<Rect>& clip) {
    clip_ = clip;
    applyClip();
}

void SdlCanvas::applyClip() {
    std::optional<Rect> clip = clip_;
    if (area_) {
        clip = clip ? clip->intersection(*area_) : *area_;
    }
    if (!clip) {
        clippedAway_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded outwards, so that partly covered units stay visible: 3.6 to 8.1 becomes 3 to 9.
    const int left = static_cast<int>(std::floor(clip->x));
    const int top = static_cast<int>(std::floor(clip->y));
    const int right = static_cast<int>(std::ceil(clip->right()));
    const int bottom = static_cast<int>(std::ceil(clip->bottom()));
    // For an empty clip SDL's clip rectangle is left as it was, so the draw calls have to check
    // this flag themselves.
    clippedAway_ = right <= left || bottom <= top;
    if (!clippedAway_) {
        const SDL_Rect rect{left, top, right - left, bottom - top};
        SDL_RenderSetClipRect(renderer_, &rect);
    }
}

float SdlCanvas::outputScale() const {
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The lower bound keeps the divisions in snapped away from zero.
    return std::max(0.01f, std::min(sx, sy));
}

SDL_Texture* SdlCanvas::textureOf(const std::shared_ptr<const Texture>& picture) {
    // Creates an empty entry on first use; a failed upload erases it again below.
    PictureTexture& entry = pictures_[picture->id()];
    entry.lastUse = frame_;
    if (entry.texture && entry.version == picture->version()) {
        return entry.texture;
    }
    // The picture has a new version: the old texture is destroyed and its bytes leave the total
    // before the new ones are added.
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        pictureBytes_ -= entry.bytes;
    }
    entry.picture = picture;
    entry.version = picture->version();
    entry.texture =
        picture->surface() ? SDL_CreateTextureFromSurface(renderer_, picture->surface()) : nullptr;
    entry.bytes = entry.texture ? picture->byteSize() : 0;
    pictureBytes_ += entry.bytes;
    if (!entry.texture) {
        Log::error(std::string("A picture cannot be uploaded for drawing: ") + SDL_GetError());
        // This destroys what entry refers to, so nothing may use it afterwards.
        pictures_.erase(picture->id());
        return nullptr;
    }
    prepare(entry.texture);
    // Remembered for endFrame, which decides whether the decoded pixels can go.
    uploaded_.push_back(picture);
    return entry.texture;
}

SDL_Texture* SdlCanvas::scaledTextureOf(const std::shared_ptr<const Texture>& picture, const SDL_Rect& source,
                                        int width, int height) {
    // The key includes the cut area and the output size, so each slice of a picture gets a copy of
    // its own at each size.
    const ScaledKey key{picture->id(), source.x, source.y, source.w, source.h, width, height};
    if (auto found = scaled_.find(key); found != scaled_.end()) {
        if (found->second.version == picture->version()) {
            found->second.lastUse = frame_;
            return found->second.texture;
        }
        // The copy was made from an older version of the picture and is replaced below.
        releaseTexture(found->second.texture, found->second.bytes);
        scaled_.erase(found);
    }
    // Width and height 0 stand for all output sizes of this area, so one record counts its new
    // copies.
    DrawnSizes& sizes = drawnSizes_[ScaledKey{picture->id(), source.x, source.y, source.w, source.h, 0, 0}];
    sizes.lastUse = frame_;
    if (frame_ - sizes.since > kChurnFrames) {
        sizes.since = frame_;
        sizes.copies = 0;
    }
    // When a width grows from 100 to 110 one pixel per frame in a fresh window, the first four new
    // widths get copies and the later ones return null, which makes drawPicture use the full
    // texture.
    if (sizes.copies >= kMaxNewSizes || !picture->surface()) {
        return nullptr;
    }
    // Counted before the attempt, so failed copies use up the allowance as well.
    ++sizes.copies;
    SDL_Surface* copy = scaledCopy(picture->surface(), source, width, height);
    SDL_Texture* texture = copy ? SDL_CreateTextureFromSurface(renderer_, copy) : nullptr;
    // SDL_FreeSurface accepts null, so a failed copy needs no branch of its own.
    SDL_FreeSurface(copy);
    if (!texture) {
        return nullptr;
    }
    // Drawn pixel for pixel: no filtering is wanted on top of the scaling already done.
    prepare(texture, SDL_ScaleModeNearest);
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    pictureBytes_ += bytes;
    scaled_.emplace(key, ScaledTexture{picture, picture->version(), texture, bytes, frame_});
    uploaded_.push_back(picture);
    return texture;
}

void SdlCanvas::releaseTexture(SDL_Texture* texture, std::size_t bytes) {
    SDL_DestroyTexture(texture);
    pictureBytes_ -= bytes;
}

SDL_Texture* SdlCanvas::textTextureOf(std::string_view font, int rasterSize, std::string_view text) {
    std::string key;
    key.reserve(font.size() + text.size() + 8);
    // The separators keep the parts apart: without them, font "A1" at size 2 and font "A" at size
    // 12 would share a key.
    key.append(font).append(1, '\x1f').append(std::to_string(rasterSize)).append(1, '\x1f').append(text);
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUse = frame_;
        return found->second.texture;
    }
    TTF_Font* ttf = FontLibrary::get(font, rasterSize);
    // Null makes drawText paint its placeholder bar. Nothing is cached, so the next draw asks for
    // the font again.
    if (!ttf) {
        return nullptr;
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(ttf, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        return nullptr;
    }
    prepare(texture);
    texts_.emplace(std::move(key), TextTexture{texture, frame_});
    return texture;
}

void SdlCanvas::endFrame() {
    // Large pictures uploaded in this frame give up their decoded pixels: the canvas holds what it
    // draws. Done at the end of the frame, so that the slices of one picture share one decoding.
    for (const auto& uploaded : uploaded_) {
        if (const auto picture = uploaded.lock(); picture && picture->byteSize() >= kReleaseBytes) {
            picture->releasePixels();
        }
    }
    uploaded_.clear();
    area_.reset();
    clip_.reset();
    clippedAway_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // A copy goes when its picture no longer exists or when it has not been drawn for more
        // than 120 painted frames. The counter moves once per endFrame, so time without painting
        // does not age it.
        if (it->second.picture.expired() || frame_ - it->second.lastUse > kUnusedFrames) {
            releaseTexture(it->second.texture, it->second.bytes);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(drawnSizes_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUse > kUnusedFrames; });
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            SDL_DestroyTexture(it->second.texture);
            pictureBytes_ -= it->second.bytes;
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    // Scaled copies count towards the budget, but this loop drops only full textures, oldest
    // first.
    while (pictureBytes_ > kTextureBudget) {
        auto oldest = std::min_element(pictures_.begin(), pictures_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        // If even the oldest texture was used in this frame, then all of them were, and the total
        // may stay above the budget.
        if (oldest == pictures_.end() || oldest->second.lastUse == frame_) {
            break;
        }
        SDL_DestroyTexture(oldest->second.texture);
        pictureBytes_ -= oldest->second.bytes;
        pictures_.erase(oldest);
    }
    if (texts_.size() > kMaxTexts) {
        // Drop the least recently used quarter in one go rather than one text per frame.
        std::vector<std::uint64_t> uses;
        uses.reserve(texts_.size());
        for (const auto& [key, entry] : texts_) {
            uses.push_back(entry.lastUse);
        }
        auto cut = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 4);
        // Puts at cut the value a full sort would put there, without sorting the rest: with 400
        // texts it is the one at index 100.
        std::nth_element(uses.begin(), cut, uses.end());
        const std::uint64_t limit = *cut;
        for (auto it = texts_.begin(); it != texts_.end();) {
            // Texts as old as the limit go too, so more than a quarter can be dropped, but those
            // drawn in this frame stay.
            if (it->second.lastUse < limit || (it->second.lastUse == limit && it->second.lastUse != frame_)) {
                SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Comes last, because the comparisons above take lastUse == frame_ to mean drawn in this
    // frame.
    ++frame_;
}

bool SdlCanvas::supportsLayers() const {
    return SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
}

bool SdlCanvas::paintLayer(const DrawList& frame, std::size_t count) {
    // The old layer goes first, so each failure below leaves the canvas without a layer.
    dropLayer();
    if (!supportsLayers()) {
        return false;
    }
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Rounded up, so that a fraction of a pixel at the right or bottom edge is covered as well.
    const int width = static_cast<int>(std::ceil(static_cast<float>(kLogicalWidth) * sx));
    const int height = static_cast<int>(std::ceil(static_cast<float>(kLogicalHeight) * sy));
    SDL_Texture* layer =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer) {
        return false;
    }
    if (SDL_SetRenderTarget(renderer_, layer) != 0) {
        SDL_DestroyTexture(layer);
        return false;
    }
    // The target starts at scale 1 with no clip; painted at the screen's scale, every command lands
    // on the same output pixels as it would on the screen.
    SDL_RenderSetScale(renderer_, sx, sy);
    clear(Color{0.0f, 0.0f, 0.0f, 0.0f});
    count = std::min(count, frame.commands().size());
    // Replays through this same canvas, so the texture caches and the edge snapping work as they
    // do on the screen.
    frame.replay(*this, std::nullopt, 0, count);
    // SDL brings back the screen's own scale and viewport with this call; the canvas's clip state
    // still belongs to the replay and is reset after it.
    SDL_SetRenderTarget(renderer_, nullptr);
    clip_.reset();
    applyClip();
    // Drawn pixel for pixel and replacing what is below: the layer's own alpha is never blended.
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer, SDL_ScaleModeNearest);
    layer_ = layer;
    layerWidth_ = width;
    layerHeight_ = height;
    layerScale_ = std::min(sx, sy);
    layerCommands_.assign(frame.commands().begin(),
                          frame.commands().begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

const std::vector<DrawList::Command>* SdlCanvas::layerCommands() const {
    // A layer painted at another scale is reported as missing, because its pixels would no longer
    // land one to one on the output.
    return layer_ && layerScale_ == outputScale() ? &layerCommands_ : nullptr;
}

void SdlCanvas::drawLayer() {
    if (!layer_ || clippedAway_) {
        return;
    }
    float sx = 1.0f;
    float sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_FRect dst{0.0f, 0.0f, static_cast<float>(layerWidth_) / sx, static_cast<float>(layerHeight_) / sy};
    if (software_) {
        dst = cutSafe(dst, std::min(sx, sy));
    }
    SDL_RenderCopyF(renderer_, layer_, nullptr, &dst);
}

void SdlCanvas::dropLayer() {
    if (layer_) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    layerCommands_.clear();
}

bool SdlCanvas::savePng(const std::filesystem::path& path) const {
    // Without a logical size the output is read whole; with one, its letterboxed viewport, which
    // SDL reads at output resolution.
    int width = 0;
    int height = 0;
    int logicalW = 0;
    int logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    if (logicalW > 0) {
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        float sx = 1.0f;
        float sy = 1.0f;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        // SDL gives the viewport in logical units, and the scale turns it into output pixels: 800
        // units at scale 1.5 are 1200 pixels.
        width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * sx));
        height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * sy));
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    SDL_Surface* shot = width > 0 && height > 0
                            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
    // The picture is encoded in memory and written through the atomic writer: the file is either the
    // whole PNG or, when the disk refuses it, what was there before.
    std::string png;
    // Each step runs only if the one before it succeeded, so a failed read leaves nothing to
    // encode.
    const bool encoded =
        shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        encodePng(shot, png);
    if (!encoded) {
        Log::error("Screenshot '" + path.string() + "' was not written: " + SDL_GetError());
    }
    SDL_FreeSurface(shot);
    // The writer is called only with a complete PNG, and its own result is what the caller gets.
    return encoded && Storage::writeAllText(path, png);
}

}  // namespace engine::render
