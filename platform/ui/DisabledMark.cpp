// The padlock of a switched-off button.
#include "platform/ui/DisabledMark.h"

namespace Vorsa::Framework::UI {

// Sets the mark to the opposite of the button's interactable state, calling setActive only when
// the mark's own state differs, and does nothing while either reference is empty.
void DisabledMark::onUpdate() {
    const engine::ui::Button* watched = button.get();
    engine::SceneObject* shown = mark.get();
    if (watched && shown) {
        const bool off = !watched->interactable();
        if (shown->activeSelf() != off) {
            shown->setActive(off);
        }
    }
}

}  // namespace Vorsa::Framework::UI
