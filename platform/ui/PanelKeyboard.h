// Desktop keyboard habits for the platform panels, on the UI root: Tab moves the keyboard focus to
// the next field of the panel in front, Return presses that panel's main button and Escape its
// close button, each only when the button is shown and can be used, so a key never does what the
// screen does not offer. The panel in front is the last shown panel in drawing order under the root
// that takes keys (a notice over a form does not); touches are not affected.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Vorsa::Framework::UI {

class PanelBase;

class PanelKeyboard : public engine::Component {
  public:
    // The panel that the keys act on now, or nullptr.
    PanelBase* FrontPanel() const;

  protected:
    void onUpdate() override;

  private:
    void FocusNextField(PanelBase& panel);
    // Presses a button of the panel when it is shown and usable.
    static void Press(const engine::Ref<engine::ui::Button>& button);
};

}  // namespace Vorsa::Framework::UI
