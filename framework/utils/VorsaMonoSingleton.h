// The single-instance scene component: each manager of the platform client derives from
// VorsaMonoSingleton<Itself> and is reached through Instance(), which finds the component in the
// loaded scenes or makes a scene object for it on first use.
//
// Init() runs from the creation hook of the component that becomes registered, and again each time
// Instance() registers or creates one (so twice for an instance that Instance() creates): every
// override must tolerate a second call. A duplicate component stays alive, unregistered, without Init.
// Destroying any component of the type clears the registration. Once the app quits, Instance()
// returns nullptr with a warning, for every type.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"
#include "framework/utils/SingletonMessages.h"

namespace Vorsa::Framework::Utils {

template <class T>
class VorsaMonoSingleton : public engine::Component {
  public:
    // The registered instance, or none (a destroyed one reads as none).
    static inline engine::Ref<T> instance;
    // Set once the app quits; cleared only by ResetRegistration.
    static inline bool applicationIsQuitting = false;

    // Forgets the registered instance and the quit flag, as a new run of the process finds them, so
    // that a test or tool can run the app again in the same process.
    static void ResetRegistration() {
        instance.reset();
        applicationIsQuitting = false;
    }

    // The single T, found or created on first use; nullptr once the app is quitting.
    static T* Instance() {
        const std::string& name = engine::typeName<T>();
        engine::Engine& world = engine::Engine::current();
        if (applicationIsQuitting || world.hasQuit()) {
            LogInstanceAfterQuit(name);
            return nullptr;
        }
        if (T* registered = instance.get()) {
            return registered;
        }
        const std::vector<T*> found = world.findObjectsOfType<T>();
        if (!found.empty()) {
            instance = found.front()->template ref<T>();
        }
        if (found.size() > 1) {
            LogMoreThanOneInstance(name);
            return instance.get();
        }
        if (found.empty()) {
            engine::SceneObject* object = world.createObject("Instance of " + name);
            T& created = object->addComponent<T>();
            if (!instance) {
                // Inside a scene build the creation hook waits for the build to end.
                instance = created.template ref<T>();
            }
        }
        T* registered = instance.get();
        if (registered) {
            registered->Init();
        }
        return registered;
    }

    // Set-up hook; empty in the base.
    virtual void Init() {}
    // Runs when a component of the type is destroyed; clears the registration.
    virtual void Teardown() { instance.reset(); }
    // Runs when the app quits; marks the type as quitting.
    virtual void OnAppQuit() { applicationIsQuitting = true; }

  protected:
    VorsaMonoSingleton() = default;

  private:
    // Creation hook: the first live component of the type registers itself and initialises.
    void onCreate() final {
        if (!instance) {
            instance = ref<T>();
            Init();
        }
    }
    void onDestroy() final { Teardown(); }
    void onQuit() final { OnAppQuit(); }
};

}  // namespace Vorsa::Framework::Utils
