// An engine UI toggle (a tick box): on or off, turned over by each click; its graphic (the tick)
// is shown while it is on. Every change of the state is told to onValueChanged, whether it came from
// a click or from code (setIsOnWithoutNotify changes it silently).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
  public:
    // Told the new state after each change.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // The drawable shown while on.
    render::Drawable* graphic() const { return graphic_.get(); }
    void setGraphic(render::Drawable* graphic);

    void onPointerClick(const PointerInfo& pointer) override;

  protected:
    void onCreate() override;

  private:
    void showGraphic();

    Ref<render::Drawable> graphic_;
    bool isOn_{false};
};

}  // namespace engine::ui
