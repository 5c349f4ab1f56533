// How many trophies the player holds: filled and shown by the trophy request; hiding it starts the
// platform.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/ui/PanelBase.h"

#include <cstdint>
#include <string>

namespace Vorsa::Framework::UI {

class TrophiesPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::Text> trophiesAmount;
    engine::Ref<engine::SceneObject> panelTrophies;

    TrophiesPanel();

    // Keeps the trophy count and shows it in decimal.
    void SetTrophiesAmount(std::int32_t trophies);
    // Starts the trophy request.
    void UploadTrohpies();
    // Hides the panel and deactivates its container at once.
    void Close();

  protected:
    void OnShow() override;
    void OnHide() override;

  private:
    std::int32_t trophiesToShow{0};
};

}  // namespace Vorsa::Framework::UI
