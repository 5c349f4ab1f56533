// The tree's JSON read into plain records; every wait counts frames, never the clock.
#include "tests/game/AppScreen.h"

#include <algorithm>

namespace game_testing {

bool SeenObject::has(const std::string& component) const {
    return std::find(components.begin(), components.end(), component) != components.end();
}

// Replaces the whole snapshot. The old objects are cleared before the early return, so an answer
// without "objects" leaves an empty map and not stale entries.
void AppScreen::look() {
    const boost::json::object answer = app_.send("tree");
    scene = answer.contains("scene") ? std::string(answer.at("scene").as_string()) : "";
    objects.clear();
    if (!answer.contains("objects")) {
        return;
    }
    for (const auto& value : answer.at("objects").as_array()) {
        const auto& entry = value.as_object();
        SeenObject seen;
        seen.active = entry.at("active").as_bool();
        // "text", "rect" and "interactable" may be missing; the text then stays empty and the
        // other two stay unset, which differs from false.
        if (entry.contains("text")) {
            seen.text = entry.at("text").as_string();
        }
        if (entry.contains("rect")) {
            const auto& r = entry.at("rect").as_array();
            // The order is left, top, width, height, as tap relies on when it computes the centre.
            seen.rect = std::array<double, 4>{r[0].to_number<double>(), r[1].to_number<double>(),
                                              r[2].to_number<double>(), r[3].to_number<double>()};
        }
        if (entry.contains("interactable")) {
            seen.interactable = entry.at("interactable").as_bool();
        }
        for (const auto& component : entry.at("components").as_array()) {
            seen.components.emplace_back(component.as_string());
        }
        // Paths are the keys, so if two objects share one, the later entry replaces the earlier.
        objects[std::string(entry.at("path").as_string())] = std::move(seen);
    }
}

SeenObject AppScreen::at(const std::string& path) const {
    auto found = objects.find(path);
    return found == objects.end() ? SeenObject{} : found->second;
}

// The map is sorted by path, so the first match is the first in path order, not in the tree's
// order.
SeenObject AppScreen::shownEndingWith(const std::string& suffix) const {
    for (const auto& [path, seen] : objects) {
        if (seen.shown() && path.ends_with(suffix)) {
            return seen;
        }
    }
    return {};
}

std::vector<SeenObject> AppScreen::withComponent(const std::string& component) const {
    std::vector<SeenObject> found;
    for (const auto& [path, seen] : objects) {
        // Asks for active only, so objects without a rectangle are included, unlike in
        // shownEndingWith.
        if (seen.active && seen.has(component)) {
            found.push_back(seen);
        }
    }
    return found;
}

void AppScreen::wait(int frames) {
    app_.send("step " + std::to_string(frames));
}

// Looks before each wait, so a limit of 0 still checks once, and on success the snapshot is the
// one that satisfied the condition. With the defaults it checks at frames 0, 5 and so on up to
// 6000. The step must be positive for the count to advance.
bool AppScreen::waitUntil(const std::function<bool(const AppScreen&)>& holds, int limit, int every) {
    for (int waited = 0; waited <= limit; waited += every) {
        look();
        if (holds(*this)) {
            return true;
        }
        wait(every);
    }
    return false;
}

void AppScreen::tap(const SeenObject& seen) {
    if (!seen.rect) {
        return;
    }
    const auto& r = *seen.rect;
    // Half the size is added to the corner: a rectangle of 100, 50, 40, 20 is clicked at 120, 60.
    app_.send("click " + std::to_string(r[0] + r[2] / 2.0) + " " + std::to_string(r[1] + r[3] / 2.0));
    // Lets the app run a frame after the click. The snapshot is not refreshed, so call look()
    // before reading the result.
    wait(1);
}

bool AppScreen::tap(const std::string& path) {
    const SeenObject seen = at(path);
    if (!seen.shown()) {
        return false;
    }
    tap(seen);
    // True means the click was sent, not that the object reacted to it.
    return true;
}

void AppScreen::type(const std::string& text) {
    app_.send("type " + text);
    wait(1);
}

}  // namespace game_testing
