// The platform client's UI root. For now it holds the access icon, the busy indicator of background
// exchanges with the web service, which BixApp and BixSaveCache show and hide, and spins it; the
// panels, splash and dimmer join it with the panel framework.
#pragma once

#include "engine/core/SceneObject.h"
#include "framework/utils/VorsaMonoSingleton.h"

namespace Vorsa::Framework::UI {

class BixAppUI : public Utils::VorsaMonoSingleton<BixAppUI> {
  public:
    // Degrees per second of the access icon's spin.
    static constexpr float kAccessIconSpinDegreesPerSecond = 100.0f;

    // The busy indicator; a scene setting (none: showing and hiding it does nothing).
    engine::Ref<engine::SceneObject> accessIcon;

    // Hides the access icon.
    void Init() override;
    // Shows or hides the access icon's object.
    void SetAccessIconEnabled(bool isEnabled);

    // Shows or hides the access icon of the UI root (found, or made on first use); nothing once the
    // app quits.
    static void SetAccessIconOfRoot(bool isEnabled);

  protected:
    // Spins the access icon, shown or not.
    void onUpdate() override;
};

}  // namespace Vorsa::Framework::UI
