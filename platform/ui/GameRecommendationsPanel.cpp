// The platform's other games: showing the slots and refreshing the online list after closing.
#include "platform/ui/GameRecommendationsPanel.h"

#include "platform/services/GameRecommendationsReceived.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::UI {

// Closing asks for a new online list, starts the hide animation and switches the content off at
// once, without waiting for the animation; OnShow switches it on again when the panel next begins
// to grow.
GameRecommendationsPanel::GameRecommendationsPanel() {
    defineOperation("Close", [this] { Close(); });
}

void GameRecommendationsPanel::Close() {
    if (BixAppUI* root = BixAppUI::Instance()) {
        // Without a UI root or an online list the refresh is skipped, and the panel still closes.
        if (Managers::GameRecommendationsReceived* online = root->gameRecommendationsReceived.get()) {
            online->UpdateRecommendations();
        }
    }
    Hide();
    if (engine::SceneObject* container = panelRecomendations.get()) {
        container->setActive(false);
    }
}

void GameRecommendationsPanel::OnShow() {
    if (engine::SceneObject* container = panelRecomendations.get()) {
        container->setActive(true);
    }
}

}  // namespace Vorsa::Framework::UI
