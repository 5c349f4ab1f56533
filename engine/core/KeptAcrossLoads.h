// Keeps its scene object across scene loads, wherever a scene or template places it. An object at
// the top of its scene is kept as it is; one under a parent that is itself kept (by the time the
// object first starts) needs nothing more. One under a parent that the next load destroys is not
// moved, since keeping it would carry the parent's whole tree along: that placement logs one warning
// naming the parent, and the object goes with it at the next load.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class KeptAcrossLoads : public Component {
  protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace engine
