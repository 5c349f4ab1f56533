// Plays a sound when a pointer presses an interactable control, after an optional delay, on the
// control's own sound source.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"
#include "platform/ui/CachedAudioSource.h"

#include <memory>

namespace Vorsa::Framework::UI {

class ButtonSound : public engine::Component, public engine::ui::PointerTarget {
  public:
    // Scene settings.
    std::shared_ptr<const engine::audio::AudioClip> audioClip;
    float volume{1.0f};
    // Seconds between the press and the sound.
    float delay{0.0f};

    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    void onPointerDown(const engine::ui::PointerInfo& pointer) override;

  private:
    engine::audio::AudioSource& cachedAudioSource();

    CachedAudioSource _cachedAudioSource;
};

}  // namespace Vorsa::Framework::UI
