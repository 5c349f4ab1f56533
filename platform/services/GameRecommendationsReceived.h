// The online recommendation list: fills the prepared slots of the recommendations panel from the
// web service's list (title, picture downloaded within 10 seconds, download link opened on a press)
// and refreshes the list through BixApp. Sits beside PluginWrapper (the offline list) on the
// recommendations object that the UI root BixAppUI points at.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/core/BixApp.h"

#include <functional>
#include <string>
#include <vector>

namespace Vorsa::Framework::Managers {

class GameRecommendationsReceived : public engine::Component {
  public:
    // One prepared slot of the panel.
    struct Slot {
        engine::Ref<engine::SceneObject> go;
        engine::Ref<engine::ui::Text> name;
        engine::Ref<engine::ui::RawImage> image;
        engine::Ref<engine::ui::Button> button;
    };

    // Seconds of frame time one picture may take before its download is abandoned.
    static constexpr float TIME_OUT_IMAGES = 10.0f;

    // The prepared slots, set up in the scene.
    std::vector<Slot> game;
    // The offline list's single slot, hidden while the online list is shown.
    engine::Ref<engine::SceneObject> onlyOne;
    // The download link of each slot, one entry per slot.
    std::vector<std::string> downloadLink;
    // Scene setting: what must be passed before a store page opens; it receives the opening and runs
    // it when it allows it (the UI template puts the parental gate here). Empty: links open at once.
    std::function<void(std::function<void()>)> beforeOpening;
    // Outcome of the last picture download to finish; cleared when a refresh starts.
    bool available{false};

    // Fills the slots, in order, from the list's entries; slots without an entry keep what they show.
    void GetRecommendations(const BixApp::RecommendationsOnlineData& loadedData);
    // Stepped task: downloads one picture (http or https only) into a slot's raw image.
    engine::Task DownloadGameRecommendationImage(std::string imageLink,
                                                 engine::Ref<engine::ui::RawImage> image);
    // Opens the download link of slot i with the system's handler, through beforeOpening when set.
    void OpenLink(int i);
    // Clears the availability and requests the online list again.
    void UploadRecommendations();
    // Stepped task: waits two seconds, then UploadRecommendations.
    engine::Task DelayUpdateRecommendations();
    // Starts DelayUpdateRecommendations on this component.
    void UpdateRecommendations();
    // Shows every slot and hides the offline list's single slot.
    void ActiveObjects();
    // Returns available.
    bool AvailableRecommendationsOnline() const { return available; }

    // The picture a slot shows, on its raw image: opaque white over a picture, transparent without.
    static void ShowPicture(engine::ui::RawImage& image,
                            std::shared_ptr<const engine::render::Texture> picture);

    // Defines the operations "UploadRecommendations" and "UpdateRecommendations" for scene buttons.
    GameRecommendationsReceived();

  protected:
    // Sizes downloadLink to the slots.
    void onCreate() override;

  private:
    // Makes room for a link per slot, also for slots added after creation.
    void EnsureLinks();
    // Sets up slot i's press once; later fills only change the link it opens.
    void WireButton(std::size_t i);

    std::vector<engine::Ref<engine::ui::Button>> wiredButtons_;
};

}  // namespace Vorsa::Framework::Managers
