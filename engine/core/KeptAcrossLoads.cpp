// The verdict on a parented object waits for its first start: a scene may make the parent kept only
// after this component's creation call (its own component coming later in the same build).
#include "engine/core/KeptAcrossLoads.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void KeptAcrossLoads::onCreate() {
    if (object().parent() == nullptr) {
        Engine::current().keepAcrossLoads(&object());
    }
}

void KeptAcrossLoads::onStart() {
    Engine& world = Engine::current();
    if (object().parent() == nullptr) {
        world.keepAcrossLoads(&object());
        return;
    }
    if (!world.isKeptAcrossLoads(object())) {
        Log::warning("'" + object().name() + "' is placed under '" + object().parent()->name() +
                     "', which is not kept across scene loads, so it is destroyed at the next load; "
                     "place it at the top of the scene or under an object that is kept");
    }
}

}  // namespace engine
