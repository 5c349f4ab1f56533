// The store button with the game's icon, and opening the store.
#include "platform/ui/VersionUpdatePanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/UrlOpener.h"
#include "platform/core/BixApp.h"
#include "platform/ui/ParentalGate.h"

namespace Vorsa::Framework::UI {

VersionUpdatePanel::VersionUpdatePanel() {
    defineOperation("openStore", [this] { openStore(); });
}

void VersionUpdatePanel::getLink(std::string linkObtained) {
    link = std::move(linkObtained);
}

void VersionUpdatePanel::openStore() {
    // A store page leaves the game: a grown-up answers the gate first.
    ParentalGate::Guard([address = link] { engine::ui::UrlOpener::open(address); });
}

void VersionUpdatePanel::OnShow() {
    if (const Managers::BixApp* app = Managers::BixApp::Instance()) {
        image = app->icon;
    }
    if (engine::ui::Button* store = button.get()) {
        // Without an icon set for the game the button keeps the picture it was built with.
        if (auto* picture = store->object().getComponent<engine::ui::Image>(); picture && !image.empty()) {
            picture->setSprite(image);
        }
    }
    if (engine::SceneObject* container = panelUpdate.get()) {
        container->setActive(true);
    }
}

}  // namespace Vorsa::Framework::UI
