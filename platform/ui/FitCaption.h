// Keeps a caption inside its box: whenever its text changes (a new language, a long message) the
// font shrinks from its largest size until the line fits the box's width (or, for a wrapped text,
// until its lines fit the box's height), never below the smallest.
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
