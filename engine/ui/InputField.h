// An engine UI input field: one line of text typed by the player. A press gives it the keyboard
// focus (and the platform's on-screen keyboard where there is one); typed text goes in at the caret,
// Backspace removes the character before it, Left and Right move it, Return or Escape end editing.
// Every change of the text, one per typed character, from code too, is told to onValueChanged
// (setTextWithoutNotify changes it silently). A password field shows one bullet per character.
// The text is shown by a Text control (usually a child), a placeholder drawable while it is empty,
// and a blinking caret while focused; a field too narrow for its text shows its end while focused.
// The focus lasts only while the field is interactable, so a caret always means typing goes in.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::ui {

class InputField : public Selectable {
  public:
    enum class ContentType { Standard, Password };

    // Told the new text after each change.
    Event<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType type);
    // Most characters the text may hold (0: no limit).
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    // The Text control that shows the text.
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* text);
    // What is shown while the text is empty.
    render::Drawable* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(render::Drawable* placeholder);

    // True while the field has the keyboard focus.
    bool isFocused() const { return focused_; }
    // Takes the keyboard focus (when the scene has a UI input dispatcher) or gives it up.
    void activate();
    void deactivate();
    // The caret's place in the text, in bytes.
    std::size_t caretPosition() const { return caret_; }

    bool wantsFocus() const override { return true; }
    void onFocusChanged(bool focused) override;
    void onText(std::string_view text) override;
    void onKey(Key key) override;

  protected:
    void onCreate() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    void changed();
    void refresh();
    void placeCaret(const std::string& shown, std::size_t caretInShown);

    std::string text_;
    ContentType contentType_{ContentType::Standard};
    int characterLimit_{0};
    Ref<Text> textComponent_;
    Ref<render::Drawable> placeholder_;
    Ref<render::Drawable> caretGraphic_;
    std::size_t caret_{0};
    float blink_{0.0f};
    bool focused_{false};
};

}  // namespace engine::ui
