// The base of the engine UI controls that take the pointer (button, toggle, input field,
// drop-down, scroll bar): the interactable flag, which canvas groups above can override, and
// colour states shown on the control's target graphic as a tint (normal, highlighted under the
// pointer, pressed, disabled). Controls receive the pointer only while the scene has an active UI
// input dispatcher.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

// The tints of a control's states.
struct ColorBlock {
    render::Color normal{render::Color::white()};
    render::Color highlighted{render::Color::fromBytes(245, 245, 245)};
    render::Color pressed{render::Color::fromBytes(200, 200, 200)};
    render::Color disabled{render::Color::fromBytes(200, 200, 200, 128)};
};

class Selectable : public Component, public PointerTarget, public Interactable {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // The control's own flag.
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // True when the control can be used now: its flag, every canvas group above, and active and enabled.
    bool isInteractable() const override;
    // The drawable that shows the state colours (by default the first drawable of the object).
    render::Drawable* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(render::Drawable* graphic);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);
    // The state shown now.
    State state() const;

    bool acceptsPointer() const override;
    void onPointerDown(const PointerInfo& pointer) override;
    void onPointerUp(const PointerInfo& pointer) override;
    void onPointerEnter() override;
    void onPointerExit() override;

  protected:
    void onCreate() override;
    void onUpdate() override { applyState(); }
    void onDisable() override;
    // Shows the current state's tint on the target graphic.
    void applyState();

  private:
    Ref<render::Drawable> targetGraphic_;
    ColorBlock colors_;
    bool interactable_{true};
    bool hovered_{false};
    bool pressed_{false};
};

}  // namespace engine::ui
