// Every frame while the deletion screen is up, shows its widgets exactly when no alert is up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Vorsa::Framework::UI {

class BehaviourAlertDeletePanel : public engine::Component {
  public:
    using Object = engine::Ref<engine::SceneObject>;

    // Scene settings.
    Object alertPanel, deleteUserPanel, titleDU, closeDU, userNameDelete, passwordDelete, deleteButton;

  protected:
    void onUpdate() override;
};

}  // namespace Vorsa::Framework::UI
