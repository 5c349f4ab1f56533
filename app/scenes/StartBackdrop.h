// The start scene's backdrop: plain black while the platform's splash plays (so the first frame
// paints without decoding a full-screen picture nobody sees), then the game's sky behind the
// platform's panels once the splash has finished.
#pragma once

#include "engine/core/Component.h"

#include <string>

class StartBackdrop : public engine::Component {
  public:
    // The picture shown once the splash has finished; a scene setting.
    std::string picture;

  protected:
    void onUpdate() override;

  private:
    bool shown_{false};
};
