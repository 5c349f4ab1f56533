// PLACEHOLDER until the parental gate component lands: only the guarded entry point of its agreed
// interface, which logs one line and runs nothing, as the real one does when there is no gate.
#pragma once

#include "engine/core/Log.h"

#include <functional>

namespace Vorsa::Framework::UI {

class ParentalGate {
  public:
    // Runs onPassed once after a grown-up answers the gate; without a gate, logs and runs nothing.
    static void Guard(std::function<void()> onPassed) {
        (void)onPassed;
        engine::Log::warning("There is no parental gate; the guarded action does not run");
    }
};

}  // namespace Vorsa::Framework::UI
