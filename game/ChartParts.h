// Small drawing pieces the corner's charts are made of, all from the plain white picture tinted:
// a filled box, a line between two points (a thin box turned about its centre), a dot and a text.
// Positions are local to the chart's object, in logical pixels, y growing down.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/render/Vec2.h"

#include <string>

class ChartParts {
  public:
    static constexpr engine::render::Color kInk = engine::render::Color::fromBytes(0x1D, 0x2B, 0x53);
    static constexpr engine::render::Color kLine = engine::render::Color::fromBytes(0x3E, 0x9B, 0xFF);
    static constexpr engine::render::Color kBar = engine::render::Color::fromBytes(0xFF, 0xA5, 0x1F);
    static constexpr engine::render::Color kGuide = engine::render::Color::fromBytes(0xC8, 0xD2, 0xE6);

    // A box of a colour centred at a point.
    static engine::SceneObject& Box(const std::string& name, engine::SceneObject& parent,
                                    engine::render::Vec2 centre, engine::render::Vec2 size,
                                    engine::render::Color color);
    // A line of a width from one point to another.
    static engine::SceneObject& Line(const std::string& name, engine::SceneObject& parent,
                                     engine::render::Vec2 from, engine::render::Vec2 to, float width,
                                     engine::render::Color color);
    // A one-line text centred in a box, or left-aligned in it.
    static engine::SceneObject& Text(const std::string& name, engine::SceneObject& parent,
                                     const std::string& text, engine::render::Vec2 centre,
                                     engine::render::Vec2 size, int fontSize, bool leftAligned = false);
};
