// Each part is an engine object with a RectTransform sized as asked and the toolkit component that
// draws it.
#include "app/scenes/SceneParts.h"

#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectTransform.h"
#include "game/SceneStart.h"

using engine::render::RectTransform;

// Builds scene objects in layers: Object creates the engine object, places it and sizes its
// rectangle, Sprite and Label add what is drawn, and the remaining builders adjust the sprite they
// get back. Everything passes through Object, so an engine must be current before any builder is
// called. The returned references let callers override these defaults afterwards, as the play
// scene does with label wrapping and the countdown cover's colour.
engine::SceneObject& SceneParts::Object(const std::string& name, engine::SceneObject* parent,
                                        engine::Vec3 position, engine::render::Vec2 size) {
    engine::SceneObject& object = *engine::Engine::current().createObject(name, parent);
    object.setLocalPosition(position);
    RectTransform::of(object).setSize(size);
    return object;
}

engine::toolkit::Sprite& SceneParts::Sprite(const std::string& name, engine::SceneObject* parent,
                                            const std::string& picture, engine::Vec3 position,
                                            engine::render::Vec2 size) {
    return Object(name, parent, position, size).addComponent<engine::toolkit::Sprite>(picture);
}

engine::toolkit::Sprite& SceneParts::Decoration(const std::string& name, engine::SceneObject* parent,
                                                const std::string& picture, engine::Vec3 position,
                                                engine::render::Vec2 size) {
    engine::toolkit::Sprite& sprite = Sprite(name, parent, picture, position, size);
    sprite.setRaycastTarget(false);
    return sprite;
}

engine::toolkit::Label& SceneParts::Label(const std::string& name, engine::SceneObject* parent,
                                          const std::string& text, engine::Vec3 position,
                                          engine::render::Vec2 size, int fontSize) {
    auto& label = Object(name, parent, position, size).addComponent<engine::toolkit::Label>(text);
    label.setFontSize(fontSize);
    label.setColor(kInk);
    // Text stays on one line even when wider than its rectangle; a caller that needs more rows
    // turns wrapping on again.
    label.style().wrap = false;
    label.setRaycastTarget(false);
    return label;
}

engine::toolkit::Button& SceneParts::Button(const std::string& name, engine::SceneObject* parent,
                                            const std::string& picture, engine::Vec3 position,
                                            engine::render::Vec2 size) {
    // Starts from Sprite, not Decoration, because Decoration turns off the raycast target that
    // clicks depend on.
    engine::toolkit::Sprite& sprite = Sprite(name, parent, picture, position, size);
    auto& button = sprite.object().addComponent<engine::toolkit::Button>();
    // Equal channels give neutral greys, about 94% of white on hover and 82% when pressed, so the
    // feedback adds no hue.
    button.setHoverColor(engine::render::Color::fromBytes(0xF0, 0xF0, 0xF0));
    button.setPressedColor(engine::render::Color::fromBytes(0xD0, 0xD0, 0xD0));
    button.duration = 0.1f;
    return button;
}

engine::SceneObject& SceneParts::Fader(engine::SceneObject* parent) {
    const auto screen = engine::render::logicalScreen();
    // Positions mark the rectangle's centre, so a 1280x720 screen gives (640, 360). They are
    // local, so a parent away from the origin would shift the cover off the screen.
    engine::toolkit::Sprite& fader =
        Sprite("fader", parent, "Fader", {screen.w / 2.0f, screen.h / 2.0f, 0.0f}, {screen.w, screen.h});
    fader.setColor(engine::render::Color::black());
    fader.setDepth(SceneStart::kFadeoutDepth);
    return fader.object();
}

engine::toolkit::Sprite& SceneParts::Dimmer(const std::string& name, engine::SceneObject* parent,
                                            engine::Vec3 position, engine::render::Vec2 size) {
    engine::toolkit::Sprite& dimmer = Sprite(name, parent, "Fader", position, size);
    // At 0.45 alpha a little over half of the picture beneath still shows.
    dimmer.setColor(kInk.withAlpha(0.45f));
    return dimmer;
}
