// The fixed logical screen every scene is laid out on, whatever the size of the window: 1280x720,
// landscape, origin top-left, y down. Pictures are drawn for a 1920x1080 reference screen, so one
// logical pixel shows kPicturePixelsPerUnit picture pixels at their native size.
#pragma once

#include "engine/render/Rect.h"

namespace engine::render {

inline constexpr int kLogicalWidth = 1280;
inline constexpr int kLogicalHeight = 720;
inline constexpr float kPicturePixelsPerUnit = 1.5f;

// The whole logical screen.
inline constexpr Rect logicalScreen() {
    return {0.0f, 0.0f, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};
}

}  // namespace engine::render
