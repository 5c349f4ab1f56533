// Makes everything below its object (the object itself included) interactable or not at once:
// a control is interactable only when it is itself and every enabled canvas group on its object and
// above it is.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // True when no enabled canvas group on the object or above it forbids interaction.
    static bool allowsInteraction(const SceneObject& object);

  private:
    bool interactable_{true};
};

}  // namespace engine::ui
