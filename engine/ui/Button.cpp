// Clicks of engine UI buttons.
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerClick(const PointerInfo&) {
    if (isInteractable()) {
        onClick.emit();
    }
}

}  // namespace engine::ui
