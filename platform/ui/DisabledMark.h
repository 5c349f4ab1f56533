// Shows a mark (a padlock) on a button while the button is switched off, so a child sees that it
// cannot be pressed yet by its shape, not only by its paler colour. It follows the button's own
// switch, not the locks of an alert in front, which hides the whole screen's use for a moment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Vorsa::Framework::UI {

class DisabledMark : public engine::Component {
  public:
    // Scene settings: the button watched and the mark shown while it is switched off.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::SceneObject> mark;

  protected:
    void onUpdate() override;
};

}  // namespace Vorsa::Framework::UI
