// Gives a drop-down on its object the notice its list shows while it has no options (the questions
// of an offline form before any were kept, say), localized from a key and kept in the screen's
// language, with a picture before it, so the list says why it is empty instead of opening as a bar.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Vorsa::Framework::UI {

class DropdownEmptyNotice : public engine::Component {
  public:
    DropdownEmptyNotice(std::string key, std::string sheet, std::string picture);

  protected:
    void onEnable() override { Apply(); }

  private:
    void Apply();

    std::string key_;
    std::string sheet_;
    std::string picture_;
};

}  // namespace Vorsa::Framework::UI
