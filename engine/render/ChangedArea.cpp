// Comparing two frames' commands: their common start and end, and the bounds of the rest.
#include "engine/render/ChangedArea.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::render {
namespace {

// A margin in logical pixels around each changed command: rounding to output pixels and linear
// filtering may touch a pixel past a quad's edge.
constexpr float kMargin = 2.0f;

Rect quadBounds(const Quad& quad) {
    if (quad.angle == 0.0f) {
        return quad.rect;
    }
    const std::array<Vec2, 4> corners = quad.turnedCorners();
    float left = quad.rect.x + quad.pivot.x;
    float top = quad.rect.y + quad.pivot.y;
    float right = left;
    float bottom = top;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        top = std::min(top, corner.y);
        right = std::max(right, corner.x);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

Rect grown(const Rect& rect) {
    return rect.empty()
               ? Rect{}
               : Rect{rect.x - kMargin, rect.y - kMargin, rect.w + 2 * kMargin, rect.h + 2 * kMargin};
}

// The bounds of commands [from, to) of a frame, starting under clip; true in changesClip when one of
// them sets a clip.
Rect boundsOfRun(const std::vector<DrawList::Command>& commands, std::size_t from, std::size_t to,
                 std::optional<Rect> clip, const Rect& screen, bool& changesClip) {
    Rect area;
    for (std::size_t i = from; i < to; ++i) {
        const DrawList::Command& command = commands[i];
        if (command.kind == DrawList::Kind::Clip) {
            changesClip = true;
            clip = command.hasClip ? std::optional<Rect>(command.source) : std::nullopt;
            area = unionOf(area, clip ? clip->intersection(screen) : screen);
            continue;
        }
        Rect bounds = grown(boundsOf(command, screen));
        if (clip) {
            bounds = bounds.intersection(*clip);
        }
        area = unionOf(area, bounds);
    }
    return area;
}

}  // namespace

std::optional<Rect> clipAfter(const std::vector<DrawList::Command>& commands, std::size_t count) {
    std::optional<Rect> clip;
    for (std::size_t i = 0; i < count; ++i) {
        if (commands[i].kind == DrawList::Kind::Clip) {
            clip = commands[i].hasClip ? std::optional<Rect>(commands[i].source) : std::nullopt;
        }
    }
    return clip;
}

std::size_t sharedPrefix(const DrawList& before, const DrawList& after) {
    if (before.outputScale() != after.outputScale()) {
        return 0;
    }
    const auto& a = before.commands();
    const auto& b = after.commands();
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) {
        ++prefix;
    }
    return prefix;
}

Rect unionOf(const Rect& a, const Rect& b) {
    if (a.empty()) {
        return b.empty() ? Rect{} : b;
    }
    if (b.empty()) {
        return a;
    }
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

Rect boundsOf(const DrawList::Command& command, const Rect& screen) {
    if (command.kind == DrawList::Kind::Clip) {
        return command.hasClip ? command.source.intersection(screen) : screen;
    }
    return quadBounds(command.quad).intersection(screen);
}

Rect changedArea(const DrawList& before, const DrawList& after, const Rect& screen) {
    if (before.outputScale() != after.outputScale()) {
        return screen;
    }
    const auto& a = before.commands();
    const auto& b = after.commands();
    const std::size_t prefix = sharedPrefix(before, after);
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::optional<Rect> clip = clipAfter(a, prefix);
    bool changesClip = false;
    Rect area = unionOf(boundsOfRun(a, prefix, a.size() - suffix, clip, screen, changesClip),
                        boundsOfRun(b, prefix, b.size() - suffix, clip, screen, changesClip));
    if (changesClip) {
        // The shared commands after a changed clip may be clipped otherwise in each frame, up to the
        // next clip of their own.
        for (std::size_t i = b.size() - suffix; i < b.size() && b[i].kind != DrawList::Kind::Clip; ++i) {
            area = unionOf(area, grown(boundsOf(b[i], screen)));
        }
    }
    return area.intersection(screen);
}

}  // namespace engine::render
