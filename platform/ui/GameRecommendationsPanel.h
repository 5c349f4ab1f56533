// The platform's other games, in prepared slots filled by GameRecommendationsReceived (online) or
// PluginWrapper (sibling apps on the device).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/ui/PanelBase.h"

namespace Vorsa::Framework::UI {

class GameRecommendationsPanel : public PanelBase {
  public:
    // The panel's content; a scene setting.
    engine::Ref<engine::SceneObject> panelRecomendations;

    GameRecommendationsPanel();

    // Hides the panel, deactivates its content and refreshes the online list two seconds later.
    void Close();

  protected:
    void OnShow() override;
};

}  // namespace Vorsa::Framework::UI
