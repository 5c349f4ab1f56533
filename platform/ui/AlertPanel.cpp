// The alert's message, groups, sounds and canvas-group lock.
#include "platform/ui/AlertPanel.h"

#include "engine/core/Log.h"
#include "engine/core/OperationArgument.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/localization/VorsaLanguage.h"
#include "platform/ui/PanelControls.h"

#include <sstream>

#include <vector>

namespace Vorsa::Framework::UI {
namespace {

// Runs one card in two modes, told apart by notice_. A locking message goes through SetMessage and
// Show, and OnShow then disables the canvas groups around the alert; a notice goes through
// ShowNotice, which turns off the card's own touch targets instead and starts a timed hide. Both
// modes end in OnHide, which enables the groups again and restores the touch targets. The static
// checks let other components ask which mode is up without holding the panel.
void CollectDrawables(const engine::SceneObject& object, std::vector<engine::render::Drawable*>& found) {
    for (engine::render::Drawable* drawable : object.getComponents<engine::render::Drawable>()) {
        found.push_back(drawable);
    }
    for (const engine::SceneObject* child : object.children()) {
        CollectDrawables(*child, found);
    }
}

void CollectCanvasGroups(const engine::SceneObject& object, std::vector<engine::ui::CanvasGroup*>& found) {
    for (engine::ui::CanvasGroup* group : object.getComponents<engine::ui::CanvasGroup>()) {
        found.push_back(group);
    }
    for (const engine::SceneObject* child : object.children()) {
        CollectCanvasGroups(*child, found);
    }
}

std::size_t IndexOf(EAlertType alertType) {
    return static_cast<std::size_t>(alertType);
}

// Guards the arrays indexed by kind. A negative value fails as well, since the cast to an unsigned
// type makes it huge.
bool IsKnownKind(EAlertType alertType) {
    return IndexOf(alertType) < AlertPanel::kKinds;
}

}  // namespace

AlertPanel::AlertPanel() {
    // For reviews through the automation session: "ShowMessage KIND [SHEET KEY]" shows the kind's
    // group with the localized text of KEY (or the text the kind's label holds).
    defineHandler("ShowMessage", [this](const std::any& argument) {
        // For example, "Error Alerts Offline" gives kind Error, sheet Alerts and key Offline,
        // while "Error" alone leaves the key empty and keeps the label's text. An unrecognized
        // kind falls back to Progress.
        const std::string words = engine::OperationArgument::asText(argument).value_or("Progress");
        std::istringstream parts(words);
        std::string kind, sheet, key;
        parts >> kind >> sheet >> key;
        const EAlertType type = kind == "Success" ? EAlertType::Success
                                : kind == "Error" ? EAlertType::Error
                                : kind == "None"  ? EAlertType::None
                                                  : EAlertType::Progress;
        engine::ui::Text* label = labels[IndexOf(type)].get();
        std::string message = label ? label->text() : std::string();
        if (!key.empty()) {
            message = Localization::VorsaLanguage::Get(key, sheet);
        }
        Show(std::move(message), type, 0.0f);
    });
    defineOperation("Dismiss", [this] { Dismiss(); });
}

void AlertPanel::Show(std::string message, EAlertType alertType, float delay) {
    SetMessage(std::move(message), alertType, false);
    Show(delay);
}

void AlertPanel::Show(float delay) {
    // Must come before the base Show: OnShow reads notice_ to decide whether to lock, so a message
    // that takes over from a notice would otherwise leave the screens usable.
    EndNotice();
    PanelBase::Show(delay);
}

void AlertPanel::ShowNotice(std::string message, EAlertType alertType) {
    // A locking message already up (a request running) is not replaced by a note about typing.
    if (IsShown() && !notice_) {
        return;
    }
    SetMessage(std::move(message), alertType, false);
    // Only the first notice in a row switches modes. A later one finds the touch targets already
    // off and keeps the list of those to restore.
    if (!notice_) {
        notice_ = true;
        SetActive(veil, false);
        std::vector<engine::render::Drawable*> drawables;
        CollectDrawables(object(), drawables);
        for (engine::render::Drawable* drawable : drawables) {
            if (drawable->raycastTarget()) {
                drawable->setRaycastTarget(false);
                passedThrough_.push_back(drawable->ref<engine::render::Drawable>());
            }
        }
    }
    // Still shown here means an earlier notice is up; the panel is not shown again, so the sound
    // that OnShow would play is started directly.
    if (IsShown()) {
        PlayAlertSound();
    } else {
        PanelBase::Show(0.0f);
    }
    startTask(NoticeTask(ref<AlertPanel>(), ++noticeCount_));
}

engine::Task AlertPanel::NoticeTask(engine::Ref<AlertPanel> self, std::uint64_t notice) {
    co_await engine::waitSeconds(BixAppUI::ALERT_PANEL_READING_DELAY);
    AlertPanel* panel = self.get();
    // Each notice carries its own number. If notice 2 replaces notice 1, the count is 2 when the
    // first delay ends, so 1 does not match and the card stays until the second delay ends. The
    // notice_ test spares a locking message that took over meanwhile.
    if (panel && panel->notice_ && panel->noticeCount_ == notice) {
        panel->Hide();
    }
}

bool AlertPanel::LocksScreens(const engine::SceneObject* alertObject) {
    if (!alertObject || !alertObject->activeInHierarchy()) {
        return false;
    }
    const AlertPanel* alert = alertObject->getComponent<AlertPanel>();
    // An active object without an AlertPanel component counts as locking.
    return !alert || !alert->IsNotice();
}

bool AlertPanel::CoversScreens(const engine::SceneObject* alertObject) {
    if (!LocksScreens(alertObject)) {
        return false;
    }
    // Growing in, the card is only larger by the time it is drawn; shrinking away (no longer shown)
    // it is smaller, so the form comes back as the shrink begins.
    const AlertPanel* alert = alertObject->getComponent<AlertPanel>();
    // At scale 0.5 while growing in, the form is not yet covered; from 0.8 on it is.
    return !alert || (alert->IsShown() && alertObject->localScale().x >= kCoveringScale);
}

void AlertPanel::EndNotice() {
    notice_ = false;
    SetActive(veil, true);
    // Only drawables that ShowNotice switched off are in the list, so those that never caught
    // touches stay that way. Outside a notice the list is empty.
    for (const engine::Ref<engine::render::Drawable>& drawable : passedThrough_) {
        if (engine::render::Drawable* card = drawable.get()) {
            card->setRaycastTarget(true);
        }
    }
    passedThrough_.clear();
}

void AlertPanel::SetMessage(std::string message, EAlertType alertType, bool playSFX) {
    // Checked before anything changes, so an unknown kind leaves the current message and groups as
    // they were.
    if (!IsKnownKind(alertType)) {
        engine::Log::error("AlertPanel: unknown alert kind " + std::to_string(static_cast<int>(alertType)));
        return;
    }
    curretAlertType = alertType;
    if (engine::ui::Button* ok = okButton.get()) {
        ok->object().setActive(alertType != EAlertType::Progress);
    }
    for (std::size_t i = 0; i < kKinds; ++i) {
        SetActive(groups[i], i == IndexOf(alertType));
    }
    if (engine::ui::Text* label = labels[IndexOf(alertType)].get()) {
        label->setText(std::move(message));
    }
    if (playSFX) {
        PlayAlertSound();
    }
}

void AlertPanel::Dismiss() {
    if (!IsShown()) {
        return;
    }
    cancelInvoke("Hide");
    Hide();
}

void AlertPanel::OnShow() {
    if (!notice_) {
        SetActive(titlePR, false);
        SetActive(closePR, false);
        SetActive(userNFPR, false);
        SetActive(continuePR, false);
        SetCanvasGroupsInteractable(false);
    }
    SetActive(panelAlert, true);
    PlayAlertSound();
}

void AlertPanel::OnHide() {
    SetActive(panelAlert, false);
    // Runs after a notice too, though a notice locked nothing.
    SetCanvasGroupsInteractable(true);
    EndNotice();
}

void AlertPanel::onUpdate() {
    if (engine::SceneObject* icon = progressIcon.get()) {
        // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.02
        // seconds turns the icon by 2 degrees.
        icon->setLocalRotation(icon->localRotation() +
                               kProgressIconSpinDegreesPerSecond * engine::Time::deltaTime());
    }
}

void AlertPanel::PlayAlertSound() {
    engine::audio::AudioSource& source = cachedAudioSource();
    source.stop();
    source.setClip(audioClips[IndexOf(curretAlertType)]);
    // The progress sound repeats; the other kinds play once.
    source.setLoop(curretAlertType == EAlertType::Progress);
    source.play();
}

void AlertPanel::SetCanvasGroupsInteractable(bool interactable) {
    // Starting from the parent brings in the panels beside the alert. Without a parent only the
    // alert's own subtree is searched.
    const engine::SceneObject* root = object().parent();
    if (!root) {
        root = &object();
    }
    std::vector<engine::ui::CanvasGroup*> found;
    CollectCanvasGroups(*root, found);
    for (engine::ui::CanvasGroup* group : found) {
        // The alert's own group stays usable: its OK button must answer while everything else waits.
        if (&group->object() != &object()) {
            group->setInteractable(interactable);
        }
    }
}

}  // namespace Vorsa::Framework::UI
