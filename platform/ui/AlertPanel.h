// The one modal alert of the platform's panels: a message with a picture group per kind (progress
// with a spinning icon, success, error) and a sound per kind. While it is up every canvas group
// under its parent is locked, so no other panel's control can be used. A notice about an entry
// being typed uses the same card without the lock: touches and keys still reach the form below.
// Reached as BixAppUI::alertPanel; shown and hidden with the PanelBase animations.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ui/EAlertType.h"
#include "platform/ui/PanelBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // The dim veil behind the card. A notice leaves it off: the form it speaks about stays bright,
    // so it does not look locked while it is not.
    engine::Ref<engine::SceneObject> veil;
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

    // Sets the message and kind, then shows the panel after delay seconds, locking the other panels.
    void Show(std::string message, EAlertType alertType, float delay);
    // Shows the message held, locking the other panels.
    void Show(float delay);
    // Tells the player about an entry of a form at once without taking anything from the form: the
    // other panels stay usable, touches pass through the card and the keys still reach the form.
    // The notice goes after the reading delay; a later notice replaces it and starts the delay again.
    void ShowNotice(std::string message, EAlertType alertType);
    // True while a notice (not a locking message) is held.
    bool IsNotice() const { return notice_; }
    bool TakesKeys() const override { return !notice_; }
    // True while the alert on this object is up and locks the screens under it (a notice does not).
    static bool LocksScreens(const engine::SceneObject* alertObject);
    // The share of its full size from which the popping card stands in front of the form under it.
    // The pop-in dips only to 0.875 after its first swell, so a form hidden from here stays hidden.
    static constexpr float kCoveringScale = 0.8f;
    // True while a locking alert, not yet shrinking away, is drawn large enough to stand in front of
    // the screen under it: a form hidden only then never shows an empty card around a small alert.
    static bool CoversScreens(const engine::SceneObject* alertObject);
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
    // Ends notice mode: the card catches touches again.
    void EndNotice();
    static engine::Task NoticeTask(engine::Ref<AlertPanel> self, std::uint64_t notice);

    EAlertType curretAlertType{EAlertType::None};
    bool notice_{false};
    // Counts the notices shown, so that only the latest one's delay hides the card.
    std::uint64_t noticeCount_{0};
    // The card's drawables that caught touches before a notice let them through.
    std::vector<engine::Ref<engine::render::Drawable>> passedThrough_;
};

}  // namespace Vorsa::Framework::UI
