// Desktop keyboard habits for the platform panels, on the UI root: Tab moves the keyboard focus to
// the next field of the panel in front, Return presses that panel's main button when it can be
// used, and Escape runs its Close (or Cancel) operation when it has one. The panel in front is the
// last shown panel in drawing order under the root; touches are not affected.
#pragma once

#include "engine/core/Component.h"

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
    void PressMainButton(PanelBase& panel);
    void ClosePanel(PanelBase& panel);
};

}  // namespace Vorsa::Framework::UI
