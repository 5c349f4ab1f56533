// Makes a control grow while a pointer presses it and shrink back when released, easing between
// the two scales in an eighth of a second. A control that is not interactable does not move.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Vec3.h"
#include "engine/ui/PointerTarget.h"

namespace Vorsa::Framework::UI {

class ButtonScale : public engine::Component, public engine::ui::PointerTarget {
  public:
    // Seconds of each growth and shrink.
    static constexpr float kDuration = 0.125f;

    // Scene settings: the released and the pressed scale.
    engine::Vec3 from{1.0f, 1.0f, 1.0f};
    engine::Vec3 to{1.125f, 1.125f, 1.125f};

    // Told of every press and release on the object; the interactable check happens here.
    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    void onPointerDown(const engine::ui::PointerInfo& pointer) override;
    void onPointerUp(const engine::ui::PointerInfo& pointer) override;

  private:
    void ScaleTowards(engine::Vec3 target);
    engine::Task ScaleTo(engine::Vec3 target, float duration);
};

}  // namespace Vorsa::Framework::UI
