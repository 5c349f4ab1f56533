// Draws the scene: collects the active drawables of the engine's scenes in drawing order (see
// Drawable.h), records them into a DrawList and paints the list onto a canvas when it differs from
// the frame already on screen. A canvas that keeps its pixels (a software renderer) is repainted
// only within the area where the two frames differ (see ChangedArea.h); any other canvas is
// painted whole. A whole paint whose first commands stayed the same for kLayerFrames painted
// frames in a row keeps their paint in the canvas's layer (a cover behind a panel, the panel's own
// art) and copies it while later frames start with the same commands, painting only the rest; a
// frame that changes any of them drops the layer. Also answers hit tests in the same order, topmost first.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::render {

class SdlCanvas;

class Renderer {
  public:
    // One drawable in drawing order, with the clip rectangle it is drawn within.
    struct Item {
        Drawable* drawable{nullptr};
        std::optional<Rect> clip;
    };

    explicit Renderer(Engine& engine) : engine_(engine) {}

    // The colour behind everything (and in the letterbox bars).
    Color background{Color::fromBytes(0xFF, 0xF6, 0xE0)};

    // The active and enabled drawables, bottom first.
    std::vector<Item> drawOrder() const;
    // Records the current frame, background first.
    void record(DrawList& list) const;
    // The topmost drawable that catches the pointer at a screen point, or nullptr.
    Drawable* hit(Vec2 point) const;
    // Records the frame and paints it when it differs from the last one painted on that canvas
    // (or when forced, and then whole); true when it painted.
    bool paint(SdlCanvas& canvas, bool force = false);

    // Repaints only what changed where the canvas allows it (the default); off, every change
    // repaints the whole frame, as a reference to compare with.
    bool partialRepaints{true};
    // Keeps the unchanging start of whole paints in a layer where the canvas allows it (the
    // default); off, every whole paint paints every command.
    bool layers{true};

    // How many painted frames in a row must share their first commands before they go into a
    // layer, and how many commands at least make a layer worth its copy.
    static constexpr int kLayerFrames = 3;
    static constexpr std::size_t kLayerMinCommands = 8;

  private:
    // Paints a whole frame onto a cleared canvas, through the layer when it holds the frame's start.
    void paintWhole(SdlCanvas& canvas, const DrawList* shown, const DrawList& frame);

    Engine& engine_;
    // The number of first commands the last painted frames shared, and in how many frames in a row.
    std::size_t layerCandidate_{0};
    int layerFrames_{0};
};

}  // namespace engine::render
