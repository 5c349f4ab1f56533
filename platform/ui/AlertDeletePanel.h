// The confirmation asked before an account is deleted: shown by UserDeletePanel, cancelled here or
// accepted through UserDeletePanel::Delete.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/ui/PanelBase.h"

namespace Vorsa::Framework::UI {

class AlertDeletePanel : public PanelBase {
  public:
    // The confirmation's container object; a scene setting.
    engine::Ref<engine::SceneObject> alertPanel;

    AlertDeletePanel();

    // Hides the confirmation and deactivates its container at once.
    void Cancel();

  protected:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace Vorsa::Framework::UI
