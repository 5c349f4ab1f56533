// A recorded frame: the Canvas calls of one frame in order. The renderer records each frame into
// a list, compares it with the frame on screen and paints only when something changed, which keeps
// an idle window from drawing at all.
#pragma once

#include "engine/render/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

class DrawList : public Canvas {
  public:
    enum class Kind { Fill, Picture, Text, Clip };
    struct Command {
        Kind kind{Kind::Fill};
        Quad quad;
        Color color;
        std::shared_ptr<const Texture> picture;
        std::uint64_t pictureVersion{0};
        Rect source;  // picture source, or the clip rectangle
        bool hasClip{false};
        std::string font;
        int rasterSize{0};
        std::string text;

        friend bool operator==(const Command& a, const Command& b);
    };

    explicit DrawList(float scale = 1.0f) : scale_(scale) {}

    void fill(const Quad& quad, Color color) override;
    void drawPicture(const std::shared_ptr<const Texture>& picture, const Rect& source, const Quad& quad,
                     Color tint) override;
    void drawText(std::string_view font, int rasterSize, std::string_view text, const Quad& quad,
                  Color color) override;
    void setClip(const std::optional<Rect>& clip) override;
    float outputScale() const override { return scale_; }

    // The recorded calls.
    const std::vector<Command>& commands() const { return commands_; }
    // Paints the recorded calls onto another canvas; with an area, only the calls that may touch it
    // (clips are always passed on); only the calls numbered [from, to).
    void replay(Canvas& target, const std::optional<Rect>& within = std::nullopt, std::size_t from = 0,
                std::size_t to = static_cast<std::size_t>(-1)) const;

    friend bool operator==(const DrawList& a, const DrawList& b) {
        return a.scale_ == b.scale_ && a.commands_ == b.commands_;
    }

  private:
    std::vector<Command> commands_;
    float scale_{1.0f};
};

}  // namespace engine::render
