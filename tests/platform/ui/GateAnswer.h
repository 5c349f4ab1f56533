// Answers the UI root's parental gate the way a grown-up does, for tests of the actions behind it.
#pragma once

#include "platform/ui/BixAppUI.h"

#include <string>

namespace panels_testing {

// Types the right product on the gate and presses OK; false when no question is waiting.
inline bool AnswerGate(Vorsa::Framework::UI::BixAppUI& root) {
    Vorsa::Framework::UI::ParentalGate* gate = root.parentalGate.get();
    if (!gate || !gate->IsAsking()) {
        return false;
    }
    for (char digit : std::to_string(gate->FirstFactor() * gate->SecondFactor())) {
        gate->PressDigit(digit - '0');
    }
    gate->Submit();
    return true;
}

}  // namespace panels_testing
