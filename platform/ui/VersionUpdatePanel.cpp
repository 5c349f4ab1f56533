// The notice of a newer version of the game.
#include "platform/ui/VersionUpdatePanel.h"

namespace Vorsa::Framework::UI {

VersionUpdatePanel::VersionUpdatePanel() {
    defineOperation("openStore", [this] { openStore(); });
}

void VersionUpdatePanel::openStore() {}

void VersionUpdatePanel::OnShow() {}

void VersionUpdatePanel::getLink(std::string linkObtained) {
    link = std::move(linkObtained);
}

}  // namespace Vorsa::Framework::UI
