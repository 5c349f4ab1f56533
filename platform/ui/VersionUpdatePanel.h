// Tells the player that a newer version of the game exists and opens its store page from a button
// that shows the game's icon. The version check gives it the store address for the device's
// system. It has no close operation: start-up goes no further once it shows.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/ui/PanelBase.h"

#include <string>

namespace Vorsa::Framework::UI {

class VersionUpdatePanel : public PanelBase {
  public:
    // Scene settings.
    // The store button; the picture on its object becomes the game's icon.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::SceneObject> panelUpdate;

    VersionUpdatePanel();

    // Keeps the store address to open.
    void getLink(std::string linkObtained);
    // Opens the store address with the system's web opener, once a grown-up has passed the gate.
    void openStore();
    // The store address kept.
    const std::string& Link() const { return link; }

  protected:
    void OnShow() override;

  private:
    // The game's icon picture (a resource name).
    std::string image;
    std::string link;
};

}  // namespace Vorsa::Framework::UI
