// One engine with a headless presentation and a UI input dispatcher, and clicks that run a frame.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/Presentation.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace testing_support {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() { world.createObject("UI Input Dispatcher")->addComponent<engine::ui::InputDispatcher>(); }

    // Runs one frame.
    void frame() { world.step(1.0f / 60.0f); }
    // Presses and releases at a point, in one frame.
    void click(engine::render::Vec2 at) {
        presentation.input().click(at);
        frame();
    }
    // Clicks the centre of an object's screen rectangle.
    void click(const engine::SceneObject& object) {
        click(object.getComponent<engine::render::RectTransform>()->screenRect().center());
    }
    // Types text and presses keys, in one frame.
    void type(const std::string& text) {
        presentation.input().type(text);
        frame();
    }
    void key(engine::Key pressed) {
        world.keyboard().press(pressed);
        world.keyboard().release(pressed);
        frame();
    }

    TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::ui::Presentation presentation{world};
};

}  // namespace testing_support
