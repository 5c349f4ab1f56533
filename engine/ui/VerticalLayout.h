// Stacks the active children of its object from top to bottom, with padding and spacing, each as
// wide as the object (less padding); a child that carries a Text is as tall as its text needs.
// The object's own height becomes the height of the stack, as the content of a scroll view needs.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class VerticalLayout : public Component {
  public:
    float spacing{4.0f};
    float padding{8.0f};

    // Places the children now (scroll views call it before they measure their content).
    void apply();

  protected:
    void onUpdate() override { apply(); }
};

}  // namespace engine::ui
