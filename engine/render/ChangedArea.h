// Where two recorded frames differ on screen, so that a canvas that keeps its pixels between frames
// (a software renderer) repaints only that part. The frames are compared command by command: the
// commands both frames start and end with are the same paint, and the bounds of everything between
// them, in either frame, is what may look different. A changed clip also changes what the commands
// after it show, up to the next clip, so their bounds count too.
#pragma once

#include "engine/render/DrawList.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine::render {

// The screen's area (logical pixels) where painting `after` may give other pixels than painting
// `before`: empty when they are the same paint, the whole screen when their output scales differ.
Rect changedArea(const DrawList& before, const DrawList& after, const Rect& screen);

// The screen's bounds of one drawing command (fill, picture or text), turned and within clip.
Rect boundsOf(const DrawList::Command& command, const Rect& screen);

// How many commands both frames start with (none when their output scales differ).
std::size_t sharedPrefix(const DrawList& before, const DrawList& after);

// The clip in force after the first `count` commands of a frame.
std::optional<Rect> clipAfter(const std::vector<DrawList::Command>& commands, std::size_t count);

// The smallest rectangle that holds both (an empty one holds nothing).
Rect unionOf(const Rect& a, const Rect& b);

}  // namespace engine::render
