// A notification that any number of listeners can subscribe to, each with an id to unsubscribe.
// Emitting tolerates listeners that subscribe or unsubscribe while it runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Subscribes a listener; returns its id.
    int subscribe(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    // Unsubscribes the listener with that id; unknown ids are ignored.
    void unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    // Calls every listener subscribed when the call begins and still subscribed when its turn comes.
    void emit(Args... args) {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) {
            if (isSubscribed(id)) {
                listener(args...);
            }
        }
    }
    // The number of listeners.
    std::size_t size() const { return listeners_.size(); }

  private:
    bool isSubscribed(int id) const {
        for (const auto& entry : listeners_) {
            if (entry.first == id) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_{1};
};

}  // namespace engine
