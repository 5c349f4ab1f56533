// Recording, comparing and replaying canvas calls.
#include "engine/render/DrawList.h"

#include "engine/render/ChangedArea.h"

#include <algorithm>

namespace engine::render {

// Stores canvas calls as plain values so that one frame can be compared with another and played
// back later. Each recording method fills in the fields its kind of call uses and leaves the rest
// at their defaults, so a single field-by-field comparison serves every kind. Replay walks the
// list in recorded order, because later calls paint over earlier ones and a clip governs the calls
// after it.
bool operator==(const DrawList::Command& a, const DrawList::Command& b) {
    // Pictures are equal by pointer and recorded version; their pixels are not compared.
    return a.kind == b.kind && a.quad == b.quad && a.color == b.color && a.picture == b.picture &&
           a.pictureVersion == b.pictureVersion && a.source == b.source && a.hasClip == b.hasClip &&
           a.rasterSize == b.rasterSize && a.font == b.font && a.text == b.text;
}

void DrawList::fill(const Quad& quad, Color color) {
    Command command;
    command.kind = Kind::Fill;
    command.quad = quad;
    command.color = color;
    commands_.push_back(std::move(command));
}

void DrawList::drawPicture(const std::shared_ptr<const Texture>& picture, const Rect& source,
                           const Quad& quad, Color tint) {
    Command command;
    command.kind = Kind::Picture;
    command.quad = quad;
    command.color = tint;
    command.picture = picture;
    // The version is copied now because both lists may share one texture: read through the pointer
    // at comparison time, it would be the same number on both sides.
    command.pictureVersion = picture ? picture->version() : 0;
    command.source = source;
    commands_.push_back(std::move(command));
}

void DrawList::drawText(std::string_view font, int rasterSize, std::string_view text, const Quad& quad,
                        Color color) {
    Command command;
    command.kind = Kind::Text;
    command.quad = quad;
    command.color = color;
    command.font = font;
    command.rasterSize = rasterSize;
    command.text = text;
    commands_.push_back(std::move(command));
}

void DrawList::setClip(const std::optional<Rect>& clip) {
    Command command;
    command.kind = Kind::Clip;
    command.hasClip = clip.has_value();
    // Having no clip is stored as a default rectangle, so two such commands compare equal; hasClip
    // tells them apart from a real clip with the same rectangle.
    command.source = clip.value_or(Rect{});
    commands_.push_back(std::move(command));
}

void DrawList::replay(Canvas& target, const std::optional<Rect>& within, std::size_t from,
                      std::size_t to) const {
    // A call is left out only when its bounds, a pixel wider for rounding, miss the area.
    const Rect screen{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};
    // The default end is the largest size_t, which this cuts to the list's length. With 10
    // commands and from = 4, calls 4 to 9 run; a from past the end runs none.
    to = std::min(to, commands_.size());
    for (std::size_t i = from; i < to; ++i) {
        const Command& command = commands_[i];
        // Clips change the target's state for later calls, so skipping one would leave those calls
        // under the wrong clip.
        if (within && command.kind != Kind::Clip) {
            const Rect bounds = boundsOf(command, screen);
            // Bounds from x = 10 to 15 become 9 to 16, so an area starting at 15.5 still gets the
            // call.
            const Rect wider{bounds.x - 1.0f, bounds.y - 1.0f, bounds.w + 2.0f, bounds.h + 2.0f};
            if (wider.intersection(*within).empty()) {
                continue;
            }
        }
        switch (command.kind) {
            case Kind::Fill:
                target.fill(command.quad, command.color);
                break;
            case Kind::Picture:
                target.drawPicture(command.picture, command.source, command.quad, command.color);
                break;
            case Kind::Text:
                target.drawText(command.font, command.rasterSize, command.text, command.quad, command.color);
                break;
            case Kind::Clip:
                target.setClip(command.hasClip ? std::optional<Rect>(command.source) : std::nullopt);
                break;
        }
    }
}

}  // namespace engine::render
