// Small builders for the objects the game's scenes and templates are made of: an object with a
// rectangle, a sprite, a label, a button, a full-screen fader and a dimmer. Positions are logical
// screen pixels of the 1280x720 screen (local to the parent), sizes logical pixels.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/render/Vec2.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"

#include <string>

class SceneParts {
  public:
    // The colours of the game's art.
    static constexpr engine::render::Color kInk = engine::render::Color::fromBytes(0x1D, 0x2B, 0x53);
    static constexpr engine::render::Color kWhite = engine::render::Color::white();

    // An empty object with a rectangle of a size, at a local position.
    static engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent,
                                       engine::Vec3 position, engine::render::Vec2 size = {0.0f, 0.0f});
    // An object showing a picture over its rectangle.
    static engine::toolkit::Sprite& Sprite(const std::string& name, engine::SceneObject* parent,
                                           const std::string& picture, engine::Vec3 position,
                                           engine::render::Vec2 size);
    // A decoration: a picture that lets the pointer through to what is under it.
    static engine::toolkit::Sprite& Decoration(const std::string& name, engine::SceneObject* parent,
                                               const std::string& picture, engine::Vec3 position,
                                               engine::render::Vec2 size);
    // An object showing a text centred in its rectangle, in the ink colour.
    static engine::toolkit::Label& Label(const std::string& name, engine::SceneObject* parent,
                                         const std::string& text, engine::Vec3 position,
                                         engine::render::Vec2 size, int fontSize);
    // A picture that takes clicks; its picture keeps its own colours in every state but disabled.
    static engine::toolkit::Button& Button(const std::string& name, engine::SceneObject* parent,
                                           const std::string& picture, engine::Vec3 position,
                                           engine::render::Vec2 size);
    // A full-screen black cover for the scene fades, drawn above everything.
    static engine::SceneObject& Fader(engine::SceneObject* parent);
    // A full-screen translucent cover that dims the screen and catches every click on it.
    static engine::toolkit::Sprite& Dimmer(const std::string& name, engine::SceneObject* parent,
                                           engine::Vec3 position, engine::render::Vec2 size);
};
