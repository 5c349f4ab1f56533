// Stands in a scene for a stored template: when created, it puts an instance of the template where
// it stands (same parent, world position and rotation) and removes itself.
#pragma once

#include "engine/core/Component.h"

#include <string>

class PrefabProxy : public engine::Component {
  public:
    // The stored template's name; a scene setting.
    std::string prefab;

  protected:
    void onCreate() override;
};
