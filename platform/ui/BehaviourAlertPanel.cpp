// The per-frame hiding rules of the screens under the alert.
#include "platform/ui/BehaviourAlertPanel.h"

#include "platform/ui/AlertPanel.h"

#include <initializer_list>

namespace Vorsa::Framework::UI {
namespace {

using Object = BehaviourAlertPanel::Object;

bool IsActive(const Object& object) {
    const engine::SceneObject* target = object.get();
    return target && target->activeInHierarchy();
}

void SetActive(std::initializer_list<Object*> objects, bool active) {
    for (Object* object : objects) {
        if (engine::SceneObject* target = object->get()) {
            target->setActive(active);
        }
    }
}

}  // namespace

void BehaviourAlertPanel::onUpdate() {
    const auto login = {&userNameLogin, &passwordLogin, &forgotPasswordLogin, &loginButton};
    const auto deletion = {&userNameDelete, &titleDU, &closeDU, &passwordDelete, &deleteButton};
    const auto recovery = {&titlePR, &closePR, &userNamePR, &continuePR};
    const auto method1 = {&titlePM1, &questionDropdownPM1, &answerDropdownPM1, &continuePM1};
    if (AlertPanel::LocksScreens(alertPanel.get())) {
        if (IsActive(loginPanel)) {
            SetActive(login, false);
        }
        if (IsActive(deleteUserPanel)) {
            SetActive(deletion, false);
        }
        if (IsActive(passwordResetPanel)) {
            SetActive(recovery, false);
        }
        if (IsActive(PM1)) {
            SetActive(method1, false);
        }
    } else {
        if (IsActive(PM1)) {
            SetActive(method1, true);
        }
        if (IsActive(loginPanel)) {
            SetActive(login, true);
        }
        if (IsActive(deleteUserPanel)) {
            SetActive(deletion, true);
        }
        if (IsActive(PM1) && IsActive(passwordResetPanel)) {
            SetActive(recovery, false);
        }
        if (IsActive(passwordResetPanel) && !IsActive(PM1)) {
            SetActive(recovery, true);
        }
        if (IsActive(passwordResetPanel) && IsActive(PNewPassword)) {
            SetActive(recovery, false);
        }
    }
    if (IsActive(registerPanel)) {
        // The form goes only once the alert stands in front of it, and comes back as soon as the
        // alert shrinks below that, so the card is never seen empty around a tiny alert.
        SetActive({&registerCanvas}, !AlertPanel::CoversScreens(alertPanel.get()));
    }
}

}  // namespace Vorsa::Framework::UI
