/*
 * Builds the pieces of a chart as new scene objects under a given parent. Boxes and texts share
 * one step that creates, places and sizes the object, then add their own drawing component; a line
 * is a box that is turned afterwards. Pieces are not raycast targets, so they don't catch presses
 * meant for what lies beneath. Nothing is remembered between calls: a second call with the same
 * name asks for another object.
 */
#include "game/ChartParts.h"

#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Sprite.h"

#include <cmath>
#include <numbers>

using engine::render::Color;
using engine::render::Vec2;

namespace {

engine::SceneObject& Placed(const std::string& name, engine::SceneObject& parent, Vec2 centre, Vec2 size) {
    engine::SceneObject& object = *engine::Engine::current().createObject(name, &parent);
    object.setLocalPosition({centre.x, centre.y, 0.0f});
    engine::render::RectTransform::of(object).setSize(size);
    return object;
}

}  // namespace

engine::SceneObject& ChartParts::Box(const std::string& name, engine::SceneObject& parent, Vec2 centre,
                                     Vec2 size, Color color) {
    engine::SceneObject& object = Placed(name, parent, centre, size);
    auto& sprite = object.addComponent<engine::toolkit::Sprite>("Fader");
    sprite.setColor(color);
    sprite.setRaycastTarget(false);
    return object;
}

// From (0, 0) to (30, 40) the box is 50 long, centred at (15, 20) and turned by about 53 degrees.
engine::SceneObject& ChartParts::Line(const std::string& name, engine::SceneObject& parent, Vec2 from,
                                      Vec2 to, float width, Color color) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    engine::SceneObject& object =
        Box(name, parent, {(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f}, {length, width}, color);
    // atan2 takes vertical lines without dividing by dx; its radians are converted to degrees for
    // the rotation.
    object.setLocalRotation(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
    return object;
}

engine::SceneObject& ChartParts::Text(const std::string& name, engine::SceneObject& parent,
                                      const std::string& text, Vec2 centre, Vec2 size, int fontSize,
                                      bool leftAligned) {
    engine::SceneObject& object = Placed(name, parent, centre, size);
    auto& label = object.addComponent<engine::toolkit::Label>(text);
    label.setFontSize(fontSize);
    label.setColor(kInk);
    // Without wrapping, a text wider than its box stays on one line.
    label.style().wrap = false;
    if (leftAligned) {
        label.style().horizontal = engine::render::HorizontalAlign::Left;
    }
    label.setRaycastTarget(false);
    return object;
}
