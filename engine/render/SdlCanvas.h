// The Canvas painted with an SDL renderer: the window's (hardware or software) or the off-screen
// software renderer of headless runs, so both paint the same pictures. Pictures are uploaded as
// GPU textures on first use and kept within kTextureBudget bytes; lines of text are rendered by
// SDL2_ttf in white once per font, size and text (at most kMaxTexts kept) and tinted when drawn.
//
// Pictures drawn at a steady size are scaled once to that size in output pixels (see
// PictureScaling.h) and the scaled copy is what is uploaded and drawn, pixel for pixel; a picture
// whose drawn size keeps changing (a pop or a pulse) is drawn from its full texture, scaled by the
// renderer. Opaque pictures under an opaque tint are copied without blending.
//
// A frame is painted between beginFrame and endFrame, either whole or only within a repaint area
// (the rest of the output keeps the last frame's pixels); the canvas keeps the frame it shows so
// that the next one can be compared with it.
//
// A layer is the start of a frame painted once into a render-target texture the size of the
// logical screen in output pixels; while later frames start with the same commands the renderer
// copies the layer instead of painting them again (see Renderer.h). Renderers without render
// targets have no layer and paint every command.
#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine::render {

class SdlCanvas : public Canvas {
  public:
    static constexpr std::size_t kTextureBudget = std::size_t{256} << 20;
    static constexpr std::size_t kMaxTexts = 2048;
    // Pictures of at least this many bytes, read from files, free their decoded pixels once
    // uploaded (see Texture::releasePixels).
    static constexpr std::size_t kReleaseBytes = std::size_t{1} << 20;

    // Paints with renderer, which must outlive this canvas.
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears the whole output (letterbox bars included) to a colour and lifts the clip.
    void clear(Color color);
    // Starts painting a frame: without an area, clears the whole output as clear does; with one,
    // later drawing stays within it (every clip is cut to it) and only it is cleared to background.
    void beginFrame(const std::optional<Rect>& area, Color background);
    void fill(const Quad& quad, Color color) override;
    void drawPicture(const std::shared_ptr<const Texture>& picture, const Rect& source, const Quad& quad,
                     Color tint) override;
    void drawText(std::string_view font, int rasterSize, std::string_view text, const Quad& quad,
                  Color color) override;
    void setClip(const std::optional<Rect>& clip) override;
    float outputScale() const override;

    // Ends a painted frame: textures of pictures nobody holds any more are released and the
    // caches are trimmed to their limits.
    void endFrame();
    // True when the output keeps its pixels from one frame to the next (a software renderer), so
    // that a frame may be painted only where it changed; a GPU's back buffer does not.
    bool keepsPixels() const { return keepsPixels_; }
    // The frame on the output as last painted, or nullptr before the first (or after forget).
    const DrawList* shownFrame() const { return shown_ ? &*shown_ : nullptr; }
    void setShownFrame(DrawList frame) { shown_ = std::move(frame); }
    // Makes the next frame a whole paint (the output was changed behind the canvas's back).
    void forgetShownFrame() { shown_.reset(); }
    // Draws pictures at their drawn size from scaled copies (the default) or always from their
    // full textures, as a reference to compare with.
    void setScaledCopies(bool enabled) { scaledCopies_ = enabled; }
    // True when the renderer can paint into textures, so that layers can be kept.
    bool supportsLayers() const;
    // Paints the first `count` commands of frame into the layer (replacing the one kept); false
    // (no layer kept) when the layer texture cannot be made. Call between frames.
    bool paintLayer(const DrawList& frame, std::size_t count);
    // The commands the layer holds the paint of, or none without a layer.
    // (or when the output scale changed since it was painted).
    const std::vector<DrawList::Command>* layerCommands() const;
    // Copies the layer over the logical screen, replacing what is there; call within a whole frame.
    void drawLayer();
    // Frees the layer.
    void dropLayer();
    // Writes the painted output to a PNG file, atomically: false (logged) on failure, and then the
    // file holds what it held before, never part of a picture.
    bool savePng(const std::filesystem::path& path) const;

  private:
    struct PictureTexture {
        std::weak_ptr<const Texture> picture;
        std::uint64_t version{0};
        SDL_Texture* texture{nullptr};
        std::size_t bytes{0};
        std::uint64_t lastUse{0};
    };
    // A part of a picture scaled to a size in output pixels.
    struct ScaledKey {
        std::uint64_t id{0};
        int x{0}, y{0}, w{0}, h{0};
        int width{0}, height{0};
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct ScaledTexture {
        std::weak_ptr<const Texture> picture;
        std::uint64_t version{0};
        SDL_Texture* texture{nullptr};
        std::size_t bytes{0};
        std::uint64_t lastUse{0};
    };
    // How many scaled copies a part of a picture got since a frame, and when it was last drawn.
    struct DrawnSizes {
        std::uint64_t since{0};
        int copies{0};
        std::uint64_t lastUse{0};
    };
    struct TextTexture {
        SDL_Texture* texture{nullptr};
        std::uint64_t lastUse{0};
    };

    SDL_Texture* textureOf(const std::shared_ptr<const Texture>& picture);
    // The scaled copy of a part of a picture at an output size, or nullptr when the part is drawn
    // at a changing size (or the copy cannot be made): then the full texture is drawn.
    SDL_Texture* scaledTextureOf(const std::shared_ptr<const Texture>& picture, const SDL_Rect& source,
                                 int width, int height);
    void releaseTexture(SDL_Texture* texture, std::size_t bytes);
    void applyClip();
    SDL_Texture* textTextureOf(std::string_view font, int rasterSize, std::string_view text);

    SDL_Renderer* renderer_;
    std::map<std::uint64_t, PictureTexture> pictures_;
    std::map<ScaledKey, ScaledTexture> scaled_;
    std::map<ScaledKey, DrawnSizes> drawnSizes_;  // keyed without the size
    std::map<std::string, TextTexture, std::less<>> texts_;
    std::size_t pictureBytes_{0};
    std::uint64_t frame_{1};
    bool clippedAway_{false};
    bool software_{false};  // SDL's software renderer, which cuts rectangles to whole pixels
    bool keepsPixels_{false};
    bool scaledCopies_{true};
    std::optional<Rect> area_;  // the repaint area of the frame being painted
    std::optional<Rect> clip_;  // the clip last asked for
    std::optional<DrawList> shown_;
    SDL_Texture* layer_{nullptr};
    int layerWidth_{0}, layerHeight_{0};
    float layerScale_{0.0f};
    std::vector<DrawList::Command> layerCommands_;
    std::vector<std::weak_ptr<const Texture>> uploaded_;  // in the frame being painted
};

}  // namespace engine::render
