// The sound source that panels and widget behaviours play on: the one on their scene object,
// added to the object on first use when it has none, and kept for later uses.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Vorsa::Framework::UI {

class CachedAudioSource {
  public:
    // The object's sound source, found or added on first use.
    engine::audio::AudioSource& of(engine::SceneObject& object);

  private:
    engine::Ref<engine::audio::AudioSource> source_;
};

}  // namespace Vorsa::Framework::UI
