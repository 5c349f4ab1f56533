// Applying queued key events and naming keys.
#include "engine/device/Keyboard.h"

#include "engine/core/Engine.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

// Replays the queue in the order the events arrived, so the last event for a key decides whether
// it is held. A press and release queued between two frames leave the key in both pressed_ and
// released_ but not in down_, so a quick tap still shows.
void Keyboard::beginFrame() {
    pressed_.clear();
    released_.clear();
    for (const Event& event : queued_) {
        if (event.down) {
            down_.insert(event.key);
            pressed_.insert(event.key);
        } else {
            down_.erase(event.key);
            released_.insert(event.key);
        }
    }
    queued_.clear();
}

std::optional<Key> Keyboard::keyFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Key>, 10> kNames{{
        {"uparrow", Key::UpArrow},
        {"downarrow", Key::DownArrow},
        {"leftarrow", Key::LeftArrow},
        {"rightarrow", Key::RightArrow},
        {"return", Key::Return},
        {"escape", Key::Escape},
        {"backspace", Key::Backspace},
        {"tab", Key::Tab},
        {"space", Key::Space},
        {"f11", Key::F11},
    }};
    std::string lowered;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char c : name) {
        lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const auto& [keyName, key] : kNames) {
        if (keyName == lowered) {
            return key;
        }
    }
    return std::nullopt;
}

Keyboard& Keyboard::current() {
    return Engine::current().keyboard();
}

}  // namespace engine
