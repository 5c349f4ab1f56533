// Layers: the unchanging start of whole paints kept in a render-target texture and copied instead
// of painted gives the same pixels as painting every command, and a change under the layer drops it.
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::render::Color;

// A cover (a background and its art) under a panel of pictures, with a counter that changes every
// frame inside a clipped box at the top of the drawing order.
class Layers : public ::testing::Test {
  protected:
    // The scene has to stand before the first paint, because the tests count frames from there.
    // The sprites come first and the counter last, so what changes from frame to frame sits after
    // a start that holds still.
    void SetUp() override {
        sprite("Background", "BackgroundLevelSelect", 640, 360, 1280, 720);
        star = &sprite("Star", "StarGold", 200, 200, 120, 120);
        for (int i = 0; i < 6; ++i) {
            // The tiles stand 110 units apart and are 100 wide, which leaves a gap of 10: their x
            // runs 340, 450, 560 and so on up to 890.
            sprite("Tile" + std::to_string(i), "LevelTileOpen", 340.0f + 110.0f * static_cast<float>(i), 420,
                   100, 100);
        }
        auto& pill = sprite("Pill", "ButtonPillBlue", 640, 600, 300, 90);
        pill.setSliced({40, 40, 40, 40});
        pill.setColor(Color::white().withAlpha(0.7f));
        engine::SceneObject& box = object("Box", 1000, 120, 120, 50);
        box.addComponent<engine::render::RectMask>();
        // Wider than its box: only the clip keeps it inside.
        counter = &object("Counter", 0, 0, 400, 60, &box).addComponent<engine::toolkit::Label>("0");
        counter->setFontSize(40);
        // A canvas repainted in parts keeps no layer, as the last test of this fixture checks, so
        // partial repaints are off here or the layer tests would have nothing to look at. The
        // reference also has layers off, so its pixels come from the commands alone.
        layered.partialRepaints = false;
        reference.partialRepaints = false;
        reference.layers = false;
    }

    // The object belongs to the world: the tests hold plain references and pointers to it, do not
    // delete it, and can find it again by name.
    engine::SceneObject& object(const std::string& name, float x, float y, float w, float h,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject* made = world.createObject(name, parent);
        made->setPosition({x, y, 0.0f});
        engine::render::RectTransform::of(*made).setSize({w, h});
        return *made;
    }
    engine::toolkit::Sprite& sprite(const std::string& name, const char* picture, float x, float y, float w,
                                    float h) {
        return object(name, x, y, w, h).addComponent<engine::toolkit::Sprite>(picture);
    }

    // Steps a frame, paints it through the layered renderer and returns how many bytes differ from
    // the same frame painted command by command.
    int paintAndCompare(const std::string& text) {
        // The leading part tells one frame from the next, and the seven added digits make the text
        // long enough to put the box's clip to work.
        counter->setText(text + "8888888");
        world.step(1.0f / 60.0f);
        // The text differs from the last frame's, so there is something to paint and the call must
        // report it.
        EXPECT_TRUE(layered.paint(surface.canvas())) << text;
        // A fresh surface carries nothing over from earlier frames. Both renderers read the same
        // world with no step in between, so a difference can only come from the way of painting.
        engine::render::OffscreenSurface whole;
        reference.paint(whole.canvas(), true);
        const auto expected = whole.pixels();
        const auto actual = surface.pixels();
        EXPECT_EQ(expected.size(), actual.size());
        int differing = 0;
        // The bound on both sizes keeps a mismatch, already reported above, from reading past the
        // shorter buffer.
        for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
            differing += expected[i] != actual[i];
        }
        return differing;
    }

    // The order of these members matters: the engine takes the directory's path and the renderers
    // take the engine, so they are built in this order and destroyed in reverse.
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::render::Renderer layered{world};
    engine::render::Renderer reference{world};
    engine::render::OffscreenSurface surface;
    engine::toolkit::Sprite* star{nullptr};
    engine::toolkit::Label* counter{nullptr};
};

TEST_F(Layers, ALayerIsKeptOnceTheStartHoldsAndGivesTheSamePixels) {
    // Without layer support the pointers checked below would say nothing about the renderer, so
    // the test stops here.
    ASSERT_TRUE(surface.canvas().supportsLayers());
    int frame = 0;
    // The null check comes before the paint of the same round. With kLayerFrames as N, the canvas
    // still has no layer after N paints and must have one after paint N + 1.
    for (; frame < engine::render::Renderer::kLayerFrames + 1; ++frame) {
        EXPECT_EQ(surface.canvas().layerCommands(), nullptr) << "frame " << frame;
        EXPECT_EQ(paintAndCompare(std::to_string(frame)), 0) << "frame " << frame;
    }
    const auto* kept = surface.canvas().layerCommands();
    ASSERT_NE(kept, nullptr);
    // The layer holds everything but the changing counter.
    EXPECT_GE(kept->size(), engine::render::Renderer::kLayerMinCommands);
    // The same pointer after more frames means that the layer is reused while only the counter
    // changes; the pixels are still compared, since a copied layer could be right once and wrong
    // under a later counter.
    for (; frame < 10; ++frame) {
        EXPECT_EQ(paintAndCompare(std::to_string(frame)), 0) << "frame " << frame;
        EXPECT_EQ(surface.canvas().layerCommands(), kept) << "frame " << frame;
    }
}

TEST_F(Layers, AChangeUnderTheLayerDropsItAndShows) {
    // The changes run in this order on one scene and stay in force, so the star that fades has
    // already moved, and the background goes last. Each touches something painted before the
    // counter.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a star under the panel moves",
         [&] {
             star->object().setPosition({260, 230, 0});
         }},
        {"the star fades", [&] { star->setColor(Color::white().withAlpha(0.5f)); }},
        {"the star shows another picture", [&] { star->setSpriteName("LevelTileOpen"); }},
        {"the background goes", [&] { world.find("Background")->setActive(false); }},
    };
    int frame = 0;
    for (const auto& [name, change] : changes) {
        // A dropped layer needs a fresh run of steady frames before it comes back, so this wait is
        // repeated ahead of each change. Only the counter's text differs during it.
        for (int i = 0; i < engine::render::Renderer::kLayerFrames + 1; ++i) {
            EXPECT_EQ(paintAndCompare(std::to_string(frame++)), 0) << name;
        }
        // Without a layer in place the change would have nothing to drop, and the checks after it
        // would pass for the wrong reason.
        ASSERT_NE(surface.canvas().layerCommands(), nullptr) << "before " << name;
        change();
        // This is the first paint after the change. A layer copied once too often would show the
        // old picture here, and the null check that follows makes sure that it was not simply
        // rebuilt in the same paint.
        EXPECT_EQ(paintAndCompare(std::to_string(frame++)), 0) << name;
        EXPECT_EQ(surface.canvas().layerCommands(), nullptr) << name;
    }
}

TEST_F(Layers, NoLayerWhenOffOrWhenTheCanvasRepaintsOnlyWhatChanged) {
    // One flag drives both settings: false means layers off with whole paints, true means layers
    // allowed with partial repaints. Either way a single condition for keeping a layer is missing.
    for (const bool partial : {false, true}) {
        // Surface and renderer are new in each round, so a layer or a remembered frame from the
        // first case cannot reach the second.
        engine::render::OffscreenSurface other;
        engine::render::Renderer renderer{world};
        renderer.layers = partial;
        renderer.partialRepaints = partial;
        for (int frame = 0; frame < 6; ++frame) {
            counter->setText(std::to_string(frame));
            world.step(1.0f / 60.0f);
            renderer.paint(other.canvas());
        }
        EXPECT_EQ(other.canvas().layerCommands(), nullptr) << (partial ? "partial repaints" : "layers off");
    }
}

}  // namespace
