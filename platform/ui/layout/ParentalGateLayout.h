// The parental gate of the UI template: a card titled for grown-ups, the question on the left
// ("How much is" and a large "7 × 8") above the answer box, and on the right a telephone keypad of
// large number buttons (1 to 9, then erase, 0 and OK), with the close button at the corner.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Vec2.h"
#include "platform/ui/ParentalGate.h"

namespace Vorsa::Framework::UI {

class ParentalGateLayout {
  public:
    // The card's size, and the size of one keypad button (at least 88 high, for a finger).
    static constexpr engine::render::Vec2 kCard{880.0f, 560.0f};
    static constexpr engine::render::Vec2 kKey{128.0f, 96.0f};

    // The name of the keypad button of a digit ("key7"); the erase and OK buttons are "keyErase"
    // and "keyOk". The automation session answers the gate by tapping them.
    static std::string KeyName(int digit);

    // Builds the gate under the template's canvas.
    static ParentalGate& Build(engine::SceneObject& canvas);
};

}  // namespace Vorsa::Framework::UI
