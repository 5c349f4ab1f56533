// An engine UI button: tells onClick when it is clicked while interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    // Told on every click.
    Event<> onClick;

    void onPointerClick(const PointerInfo& pointer) override;
};

}  // namespace engine::ui
