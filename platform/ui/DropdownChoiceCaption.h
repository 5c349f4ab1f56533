// Sits on a drop-down's caption after its localizing component. That component puts the localized
// prompt back whenever the caption is enabled, first started or the language changes; this one then
// shows the chosen option again when the drop-down has one, so a choice never looks undone when a
// form comes back from behind an alert.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"

namespace Vorsa::Framework::UI {

class DropdownChoiceCaption : public engine::Component {
  public:
    // The drop-down whose caption this is.
    explicit DropdownChoiceCaption(engine::ui::Dropdown& dropdown);

  protected:
    void onEnable() override { ShowChoice(); }
    void onStart() override { ShowChoice(); }

  private:
    void ShowChoice();

    engine::Ref<engine::ui::Dropdown> dropdown_;
};

}  // namespace Vorsa::Framework::UI
