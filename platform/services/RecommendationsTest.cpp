// The recommendations' diagnostic component.
#include "platform/services/RecommendationsTest.h"

#include "platform/core/BixApp.h"
#include "platform/ui/BixAppUI.h"

namespace Vorsa::Framework::Managers {

RecommendationsTest::RecommendationsTest() {
    defineOperation("ShowRecommendations", [this] { ShowRecommendations(); });
    defineOperation("ShowTrophies", [this] { ShowTrophies(); });
}

void RecommendationsTest::ShowRecommendations() {
    // Reading the availability lays a list out or asks for one, so it is read once per show.
    const bool available = BixApp::RecommendationsAvailable();
    if (engine::ui::Text* text = hayRecomendaciones.get()) {
        text->setText(available ? "Si hay recomendaciones" : "No hay recomendaciones");
    }
    if (!available) {
        return;
    }
    if (UI::BixAppUI* ui = UI::BixAppUI::Instance()) {
        if (UI::GameRecommendationsPanel* panel = ui->gameRecommendationsPanel.get()) {
            panel->Show(0.0f);
        }
    }
}

void RecommendationsTest::ShowTrophies() {
    BixApp::ShowTrophies();
}

void RecommendationsTest::onUpdate() {
    if (engine::ui::Text* text = estaActivo.get()) {
        text->setText(BixApp::ishowingRecommendations() ? "Esta Activo el panel" : "No esta activo el panel");
    }
}

}  // namespace Vorsa::Framework::Managers
