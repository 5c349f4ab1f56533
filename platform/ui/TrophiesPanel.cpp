// Showing the trophy count and starting the platform when the panel goes.
#include "platform/ui/TrophiesPanel.h"

#include "engine/core/OperationArgument.h"

#include <string>

namespace Vorsa::Framework::UI {

using Managers::BixApp;

// Keeps a trophy count, writes it to the label and starts the platform when the panel hides. A
// count comes in through readTrophies or the SetTrophiesAmount handler, and both end in
// SetTrophiesAmount. Close and OnHide each deactivate the container, but only OnHide calls
// BixApp::Initialize.
TrophiesPanel::TrophiesPanel() {
    defineOperation("UploadTrohpies", [this] { UploadTrohpies(); });
    defineOperation("Close", [this] { Close(); });
    // The automation session can set the count: "invoke PATH SetTrophiesAmount 12".
    defineHandler("SetTrophiesAmount", [this](const std::any& argument) {
        // An argument that does not read as an integer counts as 0, so the label then shows 0.
        SetTrophiesAmount(engine::OperationArgument::asInt(argument).value_or(0));
    });
}

void TrophiesPanel::readTrophies(const BixApp::TrophiesData& trophies) {
    SetTrophiesAmount(trophies.trophies);
}

void TrophiesPanel::SetTrophiesAmount(std::int32_t trophies) {
    // The count is kept before the label is looked up, so TrophiesToShow gives it even when no
    // label is set.
    trophiesToShow = trophies;
    if (engine::ui::Text* amount = trophiesAmount.get()) {
        amount->setText(std::to_string(trophiesToShow));
    }
}

void TrophiesPanel::UploadTrohpies() {
    if (BixApp* app = BixApp::Instance()) {
        app->getTrophies();
    }
}

void TrophiesPanel::Close() {
    Hide();
    if (engine::SceneObject* container = panelTrophies.get()) {
        container->setActive(false);
    }
}

void TrophiesPanel::OnShow() {
    if (engine::SceneObject* container = panelTrophies.get()) {
        container->setActive(true);
    }
}

void TrophiesPanel::OnHide() {
    if (BixApp* app = BixApp::Instance()) {
        app->Initialize(BixApp::internetAvailable);
    }
    if (engine::SceneObject* container = panelTrophies.get()) {
        container->setActive(false);
    }
}

}  // namespace Vorsa::Framework::UI
