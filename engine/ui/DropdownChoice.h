// One clickable part of an open drop-down list: an option, or the screen-wide blocker behind the
// list that closes it. Made and destroyed by Dropdown only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

class Dropdown;

class DropdownChoice : public Component, public PointerTarget {
  public:
    // A choice of option index (-1 for the blocker) of a drop-down.
    DropdownChoice(Dropdown& owner, int index);

    bool acceptsPointer() const override { return true; }
    void onPointerClick(const PointerInfo& pointer) override;
    void onPointerEnter() override;
    void onPointerExit() override;

  private:
    Ref<Dropdown> owner_;
    int index_{-1};
};

}  // namespace engine::ui
