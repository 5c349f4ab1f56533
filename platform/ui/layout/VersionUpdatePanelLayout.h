// The version panel of the UI template: a title, the store button showing the game's icon in a
// raised frame with a download badge, a short message for the grown-up, and an update button that
// opens the store too. It has no close button.
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/ui/VersionUpdatePanel.h"

namespace Vorsa::Framework::UI {

class VersionUpdatePanelLayout {
  public:
    // The picture the store button shows until the panel puts the game's icon on it.
    static constexpr const char* kDefaultIcon = "GameIcon";

    // Builds the panel under the template's canvas.
    static VersionUpdatePanel& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
