// How many trophies the player holds in this game: the trophy request fills and shows it, and
// hiding it is the moment the platform starts (BixApp::Initialize with the connection state found
// earlier). The log-in and active-session panels start the request through it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/core/BixApp.h"
#include "platform/ui/PanelBase.h"

#include <cstdint>

namespace Vorsa::Framework::UI {

class TrophiesPanel : public PanelBase {
  public:
    // Scene settings.
    engine::Ref<engine::ui::Text> trophiesAmount;
    engine::Ref<engine::SceneObject> panelTrophies;

    TrophiesPanel();

    // Keeps the record's trophy count and shows it in decimal.
    void readTrophies(const Managers::BixApp::TrophiesData& trophies);
    // Keeps a trophy count and shows it in decimal.
    void SetTrophiesAmount(std::int32_t trophies);
    // The last trophy count kept.
    std::int32_t TrophiesToShow() const { return trophiesToShow; }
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
