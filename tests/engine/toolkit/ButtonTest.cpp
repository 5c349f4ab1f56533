// The toolkit button's state colours, its enabled flag and the input camera that gates clicks.
#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/InputCamera.h"
#include "engine/toolkit/Sprite.h"
#include "engine/ui/Presentation.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

using engine::render::Color;
using engine::toolkit::Button;

// Pointer events go in through the presentation, a call to frame() steps the world, and the
// outcome is read from the sprite's colour and a click counter. The fixture builds a screen object
// holding an input camera, with a child tile that carries both the sprite and the button, so the
// tests watch the button tint the sprite beside it. Pointer changes get a frame before they are
// checked, while the enabled flag and applyStateColorNow() are checked without one.
const Color kNormal = Color::fromBytes(255, 165, 31);
const Color kHover = Color::fromBytes(255, 200, 120);
const Color kPressed = Color::fromBytes(180, 100, 0);
const Color kDisabled = Color::fromBytes(90, 90, 90);

class ToolkitButtonTest : public ::testing::Test {
  protected:
    ToolkitButtonTest() {
        screen = world.createObject("Screen");
        camera = &screen->addComponent<engine::toolkit::InputCamera>();
        engine::SceneObject* tile = world.createObject("Tile", screen);
        tile->setPosition({200, 200, 0});
        // The pointer events in these tests use {200, 200}, the tile's own position, so they land
        // on it.
        engine::render::RectTransform::of(*tile).setSize({100, 100});
        sprite = &tile->addComponent<engine::toolkit::Sprite>("NumberTile");
        button = &tile->addComponent<Button>();
        button->setNormalColor(kNormal);
        button->setHoverColor(kHover);
        button->setPressedColor(kPressed);
        button->setDisabledColor(kDisabled);
        // The frame lengths in the tests are chosen against this value: 0.1 is half a fade and 0.3
        // is longer than a whole one.
        button->duration = 0.2f;
        button->onClick.subscribe([this] { ++clicks; });
        frame();
    }
    void frame(float dt = 0.05f) { world.step(dt); }

    // Members are built in this order: the engine's configuration needs data.path(), and the
    // presentation needs the engine.
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::ui::Presentation presentation{world};
    engine::SceneObject* screen{nullptr};
    engine::toolkit::InputCamera* camera{nullptr};
    engine::toolkit::Sprite* sprite{nullptr};
    Button* button{nullptr};
    int clicks{0};
};

TEST_F(ToolkitButtonTest, StateChangesFadeToTheStateColour) {
    EXPECT_EQ(sprite->color(), kNormal) << "shown at once when enabled";
    presentation.input().move({200, 200});
    frame(0.1f);  // half the fade
    EXPECT_EQ(button->state(), Button::State::Hover);
    EXPECT_EQ(sprite->color(), Color::lerp(kNormal, kHover, 0.5f));
    frame(0.1f);
    EXPECT_EQ(sprite->color(), kHover);
    presentation.input().press({200, 200});
    frame(0.3f);
    EXPECT_EQ(sprite->color(), kPressed);
    presentation.input().release({200, 200});
    frame(0.3f);
    // The pointer is still over the tile after the release, so the button goes back to hover and
    // not to normal.
    EXPECT_EQ(sprite->color(), kHover);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolkitButtonTest, NewStateColoursCanBeShownAtOnce) {
    const Color on = Color::fromBytes(62, 155, 255);
    button->setNormalColor(on);
    frame();
    EXPECT_EQ(sprite->color(), kNormal) << "new colours wait for a change of state";
    button->applyStateColorNow();
    EXPECT_EQ(sprite->color(), on);

    presentation.input().move({200, 200});
    // Only a twentieth of the 0.2 fade has run here, so the sprite is still close to the normal
    // colour when the new hover colour is applied.
    frame(0.01f);
    button->setHoverColor(Color::white());
    button->applyStateColorNow();
    EXPECT_EQ(sprite->color(), Color::white()) << "the current state's colour, without the fade";
    // Long enough for a whole fade: one still running towards the old hover colour would show up
    // in the next check.
    frame(0.3f);
    EXPECT_EQ(sprite->color(), Color::white());
}

TEST_F(ToolkitButtonTest, ADisabledButtonShowsItsDisabledColourAndSwallowsClicks) {
    button->setEnabled(false);
    EXPECT_EQ(button->state(), Button::State::Disabled);
    // No frame has passed since setEnabled(), so the disabled colour has to appear without a fade.
    EXPECT_EQ(sprite->color(), kDisabled);
    EXPECT_FALSE(button->isInteractable());
    presentation.input().click({200, 200});
    frame();
    EXPECT_EQ(clicks, 0);
    button->setEnabled(true);
    EXPECT_EQ(sprite->color(), kNormal);
    presentation.input().click({200, 200});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToolkitButtonTest, TheInputCameraGatesTheScreensClicks) {
    // The button's own enabled flag stays on; the camera alone makes it stop answering.
    camera->setEnabled(false);
    EXPECT_FALSE(button->isInteractable());
    presentation.input().click({200, 200});
    frame();
    EXPECT_EQ(clicks, 0);
    camera->setEnabled(true);
    presentation.input().click({200, 200});
    frame();
    EXPECT_EQ(clicks, 1);

    // A widget outside any camera's tree answers to the scene's first camera; with none, to nobody.
    button->object().setParent(nullptr);
    EXPECT_TRUE(button->isInteractable());
    camera->setEnabled(false);
    EXPECT_FALSE(button->isInteractable());
    // The tile was detached above, so the button outlives the screen. The screen and camera
    // pointers must not be used after this.
    world.destroy(screen);
    frame();
    EXPECT_FALSE(button->isInteractable());
}

}  // namespace
