// The platform's other games.
#include "platform/ui/GameRecommendationsPanel.h"

namespace Vorsa::Framework::UI {

GameRecommendationsPanel::GameRecommendationsPanel() {
    defineOperation("Close", [this] { Close(); });
}

void GameRecommendationsPanel::Close() {}

void GameRecommendationsPanel::OnShow() {}

}  // namespace Vorsa::Framework::UI
