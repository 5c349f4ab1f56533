// The offline recommendation list: the maker's other apps installed on the device (sibling apps),
// collected once per run through the current PlatformAppBridge and laid out in the prepared slots in
// a new random order at every layout; pressing a slot launches its app. Sits beside
// GameRecommendationsReceived on the recommendations object under the UI root.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vorsa::Framework::Managers {

class PluginWrapper : public engine::Component {
  public:
    // One prepared slot of the panel; the raw image on the button's object shows the icon.
    struct Slot {
        engine::Ref<engine::SceneObject> go;
        engine::Ref<engine::ui::Text> name;
        engine::Ref<engine::ui::Button> button;
    };

    // One sibling app found on the device.
    struct AppData {
        AppData(std::string label, std::string packageName, std::shared_ptr<engine::render::Texture> picture);

        std::string gameName;                           // the app's label
        std::string paqName;                            // the app's package name
        std::shared_ptr<engine::render::Texture> icon;  // decoded from the icon bytes
    };

    // The prepared slots, set up in the scene.
    std::vector<Slot> game;
    // The single slot, used when exactly one sibling app is found.
    Slot onlyOne;
    // The package launched by each slot, one entry per slot (sized when the component is created).
    std::vector<std::string> downloadLink;
    // The sibling apps found, in the order of discovery.
    std::vector<AppData> appData;
    // The installed apps have been looked through once.
    bool dataCollected{false};
    // The last layout found at least one sibling app.
    bool recommendationsAvailable{false};
    // Scene setting: what must be passed before another app starts; it receives the launch and runs
    // it when it allows it (the UI template puts the parental gate here). Empty: apps start at once.
    std::function<void(std::function<void()>)> beforeOpening;

    // Collects the sibling apps (once per run) and then lays them out.
    void GetRecommendationsOffline();
    // Lays the collected apps out in the slots.
    void LoadRecommendationsOffline();
    // Launches the app of slot i, through beforeOpening when set.
    void ShowApps(int i);
    // Returns dataCollected.
    bool DataCollected() const { return dataCollected; }
    // Returns recommendationsAvailable.
    bool AvailableRecommendationsOffline() const { return recommendationsAvailable; }
    // Clears recommendationsAvailable.
    void RecommendationsNotAvailable() { recommendationsAvailable = false; }

  protected:
    // Sizes downloadLink to the slots.
    void onCreate() override;

  private:
    void EnsureLinks();
    void CollectSiblingApps();
    void Fill(const Slot& slot, int index, const AppData& app);

    // Buttons whose press action is set up.
    std::vector<engine::Ref<engine::ui::Button>> wiredButtons;
};

}  // namespace Vorsa::Framework::Managers
