// The Canvas painted with an SDL renderer: the window's (hardware or software) or the off-screen
// software renderer of headless runs, so both paint the same pictures. Pictures are uploaded as
// GPU textures on first use and kept within kTextureBudget bytes; lines of text are rendered by
// SDL2_ttf in white once per font, size and text (at most kMaxTexts kept) and tinted when drawn.
#pragma once

#include "engine/render/Canvas.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

class SdlCanvas : public Canvas {
  public:
    static constexpr std::size_t kTextureBudget = std::size_t{256} << 20;
    static constexpr std::size_t kMaxTexts = 2048;

    // Paints with renderer, which must outlive this canvas.
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears the whole output (letterbox bars included) to a colour and lifts the clip.
    void clear(Color color);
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
    struct TextTexture {
        SDL_Texture* texture{nullptr};
        std::uint64_t lastUse{0};
    };

    SDL_Texture* textureOf(const std::shared_ptr<const Texture>& picture);
    SDL_Texture* textTextureOf(std::string_view font, int rasterSize, std::string_view text);

    SDL_Renderer* renderer_;
    std::map<std::uint64_t, PictureTexture> pictures_;
    std::map<std::string, TextTexture, std::less<>> texts_;
    std::size_t pictureBytes_{0};
    std::uint64_t frame_{1};
    bool clippedAway_{false};
};

}  // namespace engine::render
