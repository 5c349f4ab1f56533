// The player's trophy count.
#include "platform/ui/TrophiesPanel.h"

namespace Vorsa::Framework::UI {

TrophiesPanel::TrophiesPanel() {
    defineOperation("UploadTrohpies", [this] { UploadTrohpies(); });
    defineOperation("Close", [this] { Close(); });
}

void TrophiesPanel::UploadTrohpies() {}

void TrophiesPanel::Close() {}

void TrophiesPanel::OnShow() {}

void TrophiesPanel::OnHide() {}

void TrophiesPanel::SetTrophiesAmount(std::int32_t trophies) {
    trophiesToShow = trophies;
    if (engine::ui::Text* amount = trophiesAmount.get()) {
        amount->setText(std::to_string(trophiesToShow));
    }
}

}  // namespace Vorsa::Framework::UI
