// Toggle state and its tick.
#include "engine/ui/Toggle.h"

namespace engine::ui {

// Sends state changes through setIsOnWithoutNotify, which also enables or disables the graphic;
// setIsOn adds the event, and clicks reach it only while the control is interactable.
void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    setIsOnWithoutNotify(on);
    // Emitted last, so listeners find the state and graphic already updated.
    onValueChanged.emit(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setGraphic(render::Drawable* graphic) {
    graphic_ = graphic ? graphic->ref<render::Drawable>() : Ref<render::Drawable>();
    showGraphic();
}

void Toggle::onPointerClick(const PointerInfo&) {
    if (isInteractable()) {
        setIsOn(!isOn_);
    }
}

void Toggle::onCreate() {
    Selectable::onCreate();
    showGraphic();
}

void Toggle::showGraphic() {
    if (render::Drawable* graphic = graphic_.get()) {
        graphic->setEnabled(isOn_);
    }
}

}  // namespace engine::ui
