// Finding or adding the sound source once.
#include "platform/ui/CachedAudioSource.h"

namespace Vorsa::Framework::UI {

// Tries the kept reference, then the object's own component, and adds a new one last. A kept
// source is returned without a look at the object passed in, so one instance must serve one scene
// object.
engine::audio::AudioSource& CachedAudioSource::of(engine::SceneObject& object) {
    if (engine::audio::AudioSource* cached = source_.get()) {
        return *cached;
    }
    engine::audio::AudioSource* source = object.getComponent<engine::audio::AudioSource>();
    if (!source) {
        source = &object.addComponent<engine::audio::AudioSource>();
    }
    source_ = source->ref<engine::audio::AudioSource>();
    return *source;
}

}  // namespace Vorsa::Framework::UI
