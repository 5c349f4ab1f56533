// The platform splash of the UI template: the platform's logo uncovered by a wiper in three steps, a
// line of text in the platform's magenta and a full-screen black fader, with their two sounds.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/BixAppSplash.h"

namespace Vorsa::Framework::UI {

class SplashLayout {
  public:
    // Builds the panel under the template's canvas.
    static BixAppSplash& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
