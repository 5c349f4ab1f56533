// A caption that is not set is skipped.
#include "game/TextChanger.h"

void TextChanger::ChangeTextToSpanish() {
    SetTexts("Créditos", "Regresar");
}

void TextChanger::ChangeTextToEnglish() {
    SetTexts("Credits", "Back");
}

// Both languages pass through here. Each caption is tested by itself, so a missing one does not
// keep the other from changing.
void TextChanger::SetTexts(const char* credits, const char* back) {
    if (engine::ui::Text* text = _creditsText.get()) {
        text->setText(credits);
    }
    if (engine::ui::Text* text = _backText.get()) {
        text->setText(back);
    }
}
