// Holds the first scene until the platform client is initialised, then loads the scene of a build
// index. Placed in the platform's start scene beside the platform manager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <cstdint>

class NextSceneLoader : public engine::Component {
  public:
    // The build index of the scene to load; a scene setting.
    std::int32_t nextSceneIndex{1};

  protected:
    void onStart() override;

  private:
    // Looks at BixApp's initialised flag once per frame and loads the next scene when it is set.
    engine::Task WaitAndLoad();
};
