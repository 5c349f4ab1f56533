// Keeps a one-line caption inside its box: whenever its text changes (a new language, for
// instance) the font shrinks from its largest size until the line fits, never below the smallest.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Vorsa::Framework::UI {

class FitCaption : public engine::Component {
  public:
    FitCaption(int largestSize, int smallestSize) : largest_(largestSize), smallest_(smallestSize) {}

  protected:
    void onUpdate() override;

  private:
    int largest_;
    int smallest_;
    std::string fitted_;
    float fittedWidth_{-1.0f};
};

}  // namespace Vorsa::Framework::UI
