// Key state per frame. Platform events and the automation session queue presses and releases; the
// engine applies them at the start of each frame, so "released this frame" holds for that one frame.
#pragma once

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

enum class Key { UpArrow, DownArrow, LeftArrow, RightArrow, Return, Escape, Backspace, Tab, Space, F11 };

class Keyboard {
  public:
    // Queues a press or a release for the next frame.
    void press(Key key) { queued_.push_back({key, true}); }
    void release(Key key) { queued_.push_back({key, false}); }

    // True while the key is held.
    bool isDown(Key key) const { return down_.count(key) != 0; }
    // True in the frame the key went down.
    bool pressedThisFrame(Key key) const { return pressed_.count(key) != 0; }
    // True in the frame the key came up.
    bool releasedThisFrame(Key key) const { return released_.count(key) != 0; }

    // Applies the queued events; the engine calls it at the start of a frame.
    void beginFrame();

    // The key of a name such as "UpArrow" or "Escape" (case-insensitive), if any.
    static std::optional<Key> keyFromName(std::string_view name);
    // The keyboard of the engine that exists now.
    static Keyboard& current();

  private:
    struct Event {
        Key key;
        bool down;
    };
    std::vector<Event> queued_;
    std::set<Key> down_;
    std::set<Key> pressed_;
    std::set<Key> released_;
};

}  // namespace engine
