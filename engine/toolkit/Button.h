// The widget toolkit's button: clicks go to onClick while the button is enabled (its component's
// enabled flag) and its screen's input camera lets them through. The button colours a target
// drawable (by default the first drawable of its object) by state: normal, hover (pointer over it),
// pressed and disabled; a change of state fades to the new colour over `duration` seconds, and
// applyStateColorNow() shows the current state's colour at once. Disabling the button shows the
// disabled colour at once and stops its clicks; a disabled button still swallows clicks on it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "engine/ui/PointerTarget.h"

namespace engine::toolkit {

class Button : public Component, public ui::PointerTarget, public ui::Interactable {
  public:
    enum class State { Normal, Hover, Pressed, Disabled };

    // Told on every click.
    Event<> onClick;
    // Seconds of the fade between state colours.
    float duration{0.2f};

    render::Color normalColor() const { return colors_[0]; }
    render::Color hoverColor() const { return colors_[1]; }
    render::Color pressedColor() const { return colors_[2]; }
    render::Color disabledColor() const { return colors_[3]; }
    // Set the colour of a state (shown from the next change of state, or by applyStateColorNow).
    void setNormalColor(render::Color color) { colors_[0] = color; }
    void setHoverColor(render::Color color) { colors_[1] = color; }
    void setPressedColor(render::Color color) { colors_[2] = color; }
    void setDisabledColor(render::Color color) { colors_[3] = color; }
    // The drawable coloured by state.
    render::Drawable* tweenTarget() const { return target_.get(); }
    void setTweenTarget(render::Drawable* target);

    State state() const { return enabled() ? state_ : State::Disabled; }
    // Shows the current state's colour at once, without a fade.
    void applyStateColorNow();

    bool isInteractable() const override;
    bool acceptsPointer() const override { return isInteractable(); }
    void onPointerDown(const ui::PointerInfo& pointer) override;
    void onPointerUp(const ui::PointerInfo& pointer) override;
    void onPointerClick(const ui::PointerInfo& pointer) override;
    void onPointerEnter() override;
    void onPointerExit() override;

  protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    void setState(State state);
    render::Color colorOf(State state) const { return colors_[static_cast<int>(state)]; }

    render::Color colors_[4]{render::Color::white(), render::Color::fromBytes(240, 240, 240),
                             render::Color::fromBytes(208, 208, 208),
                             render::Color::fromBytes(160, 160, 160)};
    Ref<render::Drawable> target_;
    State state_{State::Normal};
    bool hovered_{false};
    render::Color fadeFrom_;
    float fadeTime_{0.0f};
    bool fading_{false};
};

}  // namespace engine::toolkit
