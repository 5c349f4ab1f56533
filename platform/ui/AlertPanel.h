// The one modal alert of the platform's panels: a message with a picture group per kind (progress
// with a spinning icon, success, error) and a sound per kind. While it is up every canvas group
// under its parent is locked, so no other panel's control can be used. Reached as
// BixAppUI::alertPanel; shown and hidden with the PanelBase animations.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ui/EAlertType.h"
#include "platform/ui/PanelBase.h"

#include <array>
#include <memory>
#include <string>

namespace Vorsa::Framework::UI {

class AlertPanel : public PanelBase {
  public:
    // Degrees per second of the progress icon's spin.
    static constexpr float kProgressIconSpinDegreesPerSecond = 100.0f;
    static constexpr std::size_t kKinds = 4;

    // Scene settings, indexed by EAlertType.
    std::array<std::shared_ptr<const engine::audio::AudioClip>, kKinds> audioClips;
    std::array<engine::Ref<engine::SceneObject>, kKinds> groups;
    std::array<engine::Ref<engine::ui::Text>, kKinds> labels;
    // The progress group's icon; it spins while the panel's object is active.
    engine::Ref<engine::SceneObject> progressIcon;
    // The alert's container object.
    engine::Ref<engine::SceneObject> panelAlert;
    // The large OK button that puts a result message away at once (none while a request is under
    // way: the progress message goes when its answer comes).
    engine::Ref<engine::ui::Button> okButton;
    // The recovery screen's title, close button, user-name field and continue button, deactivated
    // whenever the alert shows.
    engine::Ref<engine::SceneObject> titlePR;
    engine::Ref<engine::SceneObject> closePR;
    engine::Ref<engine::SceneObject> userNFPR;
    engine::Ref<engine::SceneObject> continuePR;

    AlertPanel();

    // Sets the message and kind, then shows the panel after delay seconds.
    void Show(std::string message, EAlertType alertType, float delay);
    using PanelBase::Show;
    // Sets the message and shows exactly the kind's group; with playSFX, plays the kind's sound.
    // It does not show the panel.
    void SetMessage(std::string message, EAlertType alertType, bool playSFX);
    // The OK button: hides the alert now; the hides already timed for this message are dropped, so
    // they cannot cut short the next message.
    void Dismiss();
    // The kind of the message now held.
    EAlertType CurrentAlertType() const { return curretAlertType; }

  protected:
    void OnShow() override;
    void OnHide() override;
    void onUpdate() override;

  private:
    void PlayAlertSound();
    void SetCanvasGroupsInteractable(bool interactable);

    EAlertType curretAlertType{EAlertType::None};
};

}  // namespace Vorsa::Framework::UI
