// A missing template is logged and the proxy still removes itself, so the scene holds no stand-in.
#include "game/PrefabProxy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void PrefabProxy::onCreate() {
    engine::Engine& world = engine::Engine::current();
    engine::SceneObject& self = object();
    if (world.hasTemplate(prefab)) {
        world.instantiate(prefab, self.parent(), self.position(), self.rotation());
    } else {
        engine::Log::error("PrefabProxy: there is no stored template named \"" + prefab + "\"");
    }
    world.destroy(&self);
}
