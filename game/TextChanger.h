// Writes the cover's credits and back button texts in Spanish or English. Cover calls it once when
// it starts, following the device language.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TextChanger : public engine::Component {
  public:
    // ---- scene settings ----
    engine::Ref<engine::ui::Text> _creditsText;  // caption of the credits button
    engine::Ref<engine::ui::Text> _backText;     // caption of the back button

    // "Créditos" and "Regresar".
    void ChangeTextToSpanish();
    // "Credits" and "Back".
    void ChangeTextToEnglish();

  private:
    void SetTexts(const char* credits, const char* back);
};
