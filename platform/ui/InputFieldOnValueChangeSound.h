// Clicks at every change of the text of the input field on its object, each time from the start.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "platform/ui/CachedAudioSource.h"

#include <memory>

namespace Vorsa::Framework::UI {

class InputFieldOnValueChangeSound : public engine::Component {
  public:
    // Scene setting.
    std::shared_ptr<const engine::audio::AudioClip> audioClip;

  protected:
    // Subscribes to the field's value changes.
    void onCreate() override;
    void onDestroy() override;

  private:
    void KeySouund();
    engine::audio::AudioSource& cachedAudioSource();

    CachedAudioSource _cachedAudioSource;
    engine::Ref<engine::ui::InputField> field_;
    int subscription_{0};
};

}  // namespace Vorsa::Framework::UI
