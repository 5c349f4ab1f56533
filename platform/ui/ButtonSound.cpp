// The press sound of a control.
#include "platform/ui/ButtonSound.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace Vorsa::Framework::UI {

// Gives the source this component's volume and clip again on each accepted press, because other
// behaviours on the same object may play on that source too; without an interactable control it
// returns before a source is looked up or added.
void ButtonSound::onPointerDown(const engine::ui::PointerInfo& /*pointer*/) {
    const auto* control = object().getComponent<engine::ui::Selectable>();
    if (!control || !control->isInteractable()) {
        return;
    }
    engine::audio::AudioSource& source = cachedAudioSource();
    source.setVolume(volume);
    source.setClip(audioClip);
    source.playDelayed(delay);
}

engine::audio::AudioSource& ButtonSound::cachedAudioSource() {
    return _cachedAudioSource.of(object());
}

}  // namespace Vorsa::Framework::UI
