// The cover's device-language choice: English on a device set to English, Spanish on any other.
// Cover reads it once when it starts to pick its texts and logo.
#pragma once

#include "engine/core/Component.h"

#include <string>

class LanguageInitializer : public engine::Component {
  public:
    // The system-language value the cover follows: "English" or "Spanish".
    std::string CurrentLanguage{"Spanish"};

    // Applies the device rule to a given system language ("English" gives English, all else Spanish).
    void SelectLanguage(const std::string& systemLanguage);

  protected:
    void onCreate() override;
};
