// What a player sees of the real app through the automation session: the scene's name and every
// object of the tree by path (active flag, text, screen rectangle, whether it takes input), read on
// demand, with the player's moves: taps at an object's centre, typing, frames, and bounded waits.
#pragma once

#include "tests/game/SumasProcess.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game_testing {

// One object of the automation tree.
struct SeenObject {
    std::string text;
    bool active{false};
    std::optional<std::array<double, 4>> rect;
    std::optional<bool> interactable;
    std::vector<std::string> components;

    bool has(const std::string& component) const;
    bool shown() const { return active && rect.has_value(); }
};

class AppScreen {
  public:
    explicit AppScreen(SumasProcess& app) : app_(app) {}

    // Reads the tree.
    void look();
    // The object at a path as last seen (an inactive default when absent).
    SeenObject at(const std::string& path) const;
    // The first shown object as last seen whose path ends with a suffix ("/confirmButton").
    SeenObject shownEndingWith(const std::string& suffix) const;
    // Every active object as last seen that carries a component.
    std::vector<SeenObject> withComponent(const std::string& component) const;
    // Runs frames of 1/60 second.
    void wait(int frames);
    // Looks, then runs frames a few at a time until the condition holds; false after limit frames.
    bool waitUntil(const std::function<bool(const AppScreen&)>& holds, int limit = 6000, int every = 5);
    // Clicks the centre of an object as last seen and runs a frame.
    void tap(const SeenObject& seen);
    // Taps the object at a path as last seen; false when it is not shown.
    bool tap(const std::string& path);
    // Types into the focused field and runs a frame.
    void type(const std::string& text);
    // Sends any automation command and returns its answer.
    boost::json::object send(const std::string& command) { return app_.send(command); }

    std::string scene;
    std::map<std::string, SeenObject> objects;

  private:
    SumasProcess& app_;
};

}  // namespace game_testing
