// The typing click of an input field.
#include "platform/ui/InputFieldOnValueChangeSound.h"

#include "engine/core/SceneObject.h"

namespace Vorsa::Framework::UI {

// Subscribes to the input field at creation, plays the clip on each change it reports and
// unsubscribes at destruction.
void InputFieldOnValueChangeSound::onCreate() {
    engine::ui::InputField* field = object().getComponent<engine::ui::InputField>();
    if (!field) {
        return;
    }
    field_ = field->ref<engine::ui::InputField>();
    subscription_ = field->onValueChanged.subscribe([this](const std::string&) { KeySouund(); });
}

void InputFieldOnValueChangeSound::onDestroy() {
    if (engine::ui::InputField* field = field_.get()) {
        // The subscribed function holds a plain pointer to this component, so it must not outlive
        // it. A field destroyed earlier leaves an empty handle and nothing to undo.
        field->onValueChanged.unsubscribe(subscription_);
    }
}

void InputFieldOnValueChangeSound::KeySouund() {
    engine::audio::AudioSource& source = cachedAudioSource();
    source.setClip(audioClip);
    source.play();
}

engine::audio::AudioSource& InputFieldOnValueChangeSound::cachedAudioSource() {
    return _cachedAudioSource.of(object());
}

}  // namespace Vorsa::Framework::UI
