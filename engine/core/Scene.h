// A loaded scene: its name, its build index and its root objects in order. The engine holds the
// active scene and the scene of the objects kept across loads.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
  public:
    std::string name;
    int buildIndex{-1};
    bool isLoaded{false};
    std::vector<SceneObject*> roots;
};

}  // namespace engine
