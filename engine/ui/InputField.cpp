// Editing, showing and focusing input fields.
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"

#include <cmath>

namespace engine::ui {
namespace {

// Keeps the typed text and a caret, which is a byte offset into UTF-8, and derives what is visible
// from them. Typing, keys and setters change this state, then refresh() builds the shown string
// and placeCaret() moves the caret graphic to match. The InputDispatcher owns the focus:
// activate() and deactivate() ask it for a change, and it answers through onFocusChanged(), where
// the field's own flag is set. The caret must stay on a character boundary, so steps left and
// right go through the boundary helpers.
constexpr float kBlinkPeriod = 1.0f;
// Three bytes in UTF-8, so a caret position in the masked text is three times the number of
// characters before it.
constexpr std::string_view kMask = "\xE2\x80\xA2";  // a bullet per character of a password

bool isContinuation(char c) {
    // Bytes after the first of a UTF-8 character have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that begin a character: "a" followed by a bullet is four bytes but two
// characters.
std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        count += isContinuation(c) ? 0 : 1;
    }
    return count;
}

std::size_t previousBoundary(const std::string& text, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    --at;
    // From the end of "a" plus a bullet (offset 4) this passes bytes 3 and 2 and stops at 1, where
    // the bullet begins.
    while (at > 0 && isContinuation(text[at])) {
        --at;
    }
    return at;
}

std::size_t nextBoundary(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && isContinuation(text[at])) {
        ++at;
    }
    return at;
}

}  // namespace

void InputField::setText(std::string text) {
    // An equal text neither notifies nor moves the caret.
    if (text == text_) {
        return;
    }
    setTextWithoutNotify(std::move(text));
    onValueChanged.emit(text_);
}

void InputField::setTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    // The old offset could lie beyond the new text or inside one of its characters.
    caret_ = text_.size();
    refresh();
}

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    refresh();
}

void InputField::setTextComponent(Text* text) {
    textComponent_ = text ? text->ref<Text>() : Ref<Text>();
    // The caret is a child of the previous text's object, so the reference is dropped and
    // refresh() makes one under the new text.
    caretGraphic_.reset();
    refresh();
}

void InputField::setPlaceholder(render::Drawable* placeholder) {
    placeholder_ = placeholder ? placeholder->ref<render::Drawable>() : Ref<render::Drawable>();
    refresh();
}

void InputField::activate() {
    if (InputDispatcher* dispatcher = InputDispatcher::current(); dispatcher && isInteractable()) {
        dispatcher->setFocused(this);
    }
}

void InputField::deactivate() {
    if (InputDispatcher* dispatcher = InputDispatcher::current();
        dispatcher && dispatcher->focused() == this) {
        dispatcher->setFocused(nullptr);
    } else if (focused_) {
        // No current dispatcher holds this field as focused although its own flag is still set, so
        // the flag and the text input are ended directly.
        onFocusChanged(false);
    }
}

void InputField::onFocusChanged(bool focused) {
    focused_ = focused;
    blink_ = 0.0f;
    caret_ = text_.size();
    if (input::Input* input = input::Input::current()) {
        if (focused) {
            input->startTextInput(render::RectTransform::of(object()).screenRect());
        } else {
            input->stopTextInput();
        }
    }
    refresh();
}

void InputField::onText(std::string_view typed) {
    if (!isInteractable()) {
        // Text can no longer go in: the field gives up the focus rather than show a caret that
        // swallows what is typed.
        deactivate();
        return;
    }
    // One change per character, as if each were typed on its own.
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t end = at + 1;
        while (end < typed.size() && isContinuation(typed[end])) {
            ++end;
        }
        const std::string_view character = typed.substr(at, end - at);
        at = end;
        // Control characters such as tab and newline are dropped; Backspace and Return are handled
        // in onKey().
        if (static_cast<unsigned char>(character.front()) < 0x20 || character == "\x7f") {
            continue;
        }
        // The limit counts characters, not bytes, and zero or less means no limit. Once it is
        // reached, the rest of the typed text is discarded.
        if (characterLimit_ > 0 && codePoints(text_) >= static_cast<std::size_t>(characterLimit_)) {
            break;
        }
        text_.insert(caret_, character);
        caret_ += character.size();
        // Listeners run here and may replace the text; the next round reads the text and the caret
        // afresh.
        changed();
    }
}

void InputField::onKey(Key key) {
    switch (key) {
        case Key::Backspace:
            if (caret_ > 0 && isInteractable()) {
                const std::size_t from = previousBoundary(text_, caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
                changed();
            }
            break;
        case Key::LeftArrow:
            caret_ = previousBoundary(text_, caret_);
            // Restarting the blink keeps the caret visible while it moves.
            blink_ = 0.0f;
            refresh();
            break;
        case Key::RightArrow:
            caret_ = nextBoundary(text_, caret_);
            blink_ = 0.0f;
            refresh();
            break;
        case Key::Return:
        case Key::Escape:
            deactivate();
            break;
        default:
            break;
    }
}

void InputField::onCreate() {
    Selectable::onCreate();
    if (!object().getComponent<render::RectMask>()) {
        object().addComponent<render::RectMask>();
    }
    refresh();
}

void InputField::onUpdate() {
    Selectable::onUpdate();
    // The focus lasts only while typing can reach the field: a canvas group or code that makes it
    // non-interactable takes the caret away too, and the next press gives it back.
    if (focused_ && !isInteractable()) {
        deactivate();
    }
    if (focused_) {
        // Only a change of visibility needs a refresh: from 0.49 a frame of 0.02 leads to 0.51,
        // past the half period, and hides the caret.
        const bool wasVisible = std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
        blink_ += Time::deltaTime();
        const bool visible = std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
        if (visible != wasVisible) {
            refresh();
        }
    }
}

void InputField::onDisable() {
    deactivate();
    Selectable::onDisable();
}

void InputField::changed() {
    blink_ = 0.0f;
    // Refreshing before the event lets listeners find the display up to date.
    refresh();
    onValueChanged.emit(text_);
}

void InputField::refresh() {
    if (render::Drawable* placeholder = placeholder_.get()) {
        placeholder->setEnabled(text_.empty());
    }
    Text* shownText = textComponent_.get();
    if (!shownText) {
        return;
    }
    std::string shown;
    std::size_t caretInShown = caret_;
    if (contentType_ == ContentType::Password) {
        for (std::size_t i = codePoints(text_); i > 0; --i) {
            shown += kMask;
        }
        // The caret is converted from bytes of the text to bytes of the mask: after "é1" (3 bytes,
        // 2 characters) it stands at 6.
        caretInShown = codePoints(std::string_view(text_).substr(0, caret_)) * kMask.size();
    } else {
        shown = text_;
    }
    // While editing, a text wider than the field shows its end, where the caret usually is.
    const float room = shownText->localRect().w;
    // Without a positive width nothing could fit, so the text is left whole.
    if (focused_ && room > 0.0f) {
        std::size_t start = 0;
        // Whole characters are cut from the front until the rest fits, but not past the caret.
        // With characters 10 wide and room for 35, "abcdef" with the caret at 6 becomes "def" with
        // the caret at 3; with the caret at 1 only "a" goes and the end overruns the field.
        while (start < caretInShown &&
               render::TextLayout::lineWidth(shown.substr(start), shownText->style()) > room) {
            start = nextBoundary(shown, start);
        }
        shown.erase(0, start);
        caretInShown -= start;
    }
    shownText->style().wrap = false;
    // Typed markup has to appear as plain characters.
    shownText->style().richText = false;
    shownText->setText(shown);
    placeCaret(shown, caretInShown);
}

void InputField::placeCaret(const std::string& shown, std::size_t caretInShown) {
    // The text must be alive here; refresh() has checked it before calling.
    Text* shownText = textComponent_.get();
    // The caret is made on first use, and again if its object has been destroyed.
    if (!caretGraphic_) {
        SceneObject* caret = Engine::current().createObject("Caret", &shownText->object());
        auto& image = caret->addComponent<Image>();
        image.setRaycastTarget(false);
        caretGraphic_ = image.ref<render::Drawable>();
        render::RectTransform::of(*caret);
    }
    render::Drawable* caret = caretGraphic_.get();
    if (!caret) {
        return;
    }
    const bool visible = focused_ && std::fmod(blink_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    caret->setEnabled(visible);
    caret->setColor(shownText->color());
    const render::Rect area = shownText->localRect();
    const render::TextStyle& style = shownText->style();
    // Measured as if left-aligned; the branches below add the free space in front of the text. In
    // an area 100 wide, a text 40 wide moves by 30 when centred and by 60 when right-aligned.
    float x = area.x + render::TextLayout::lineWidth(shown.substr(0, caretInShown), style);
    const float full = render::TextLayout::lineWidth(shown, style);
    if (style.horizontal == render::HorizontalAlign::Center) {
        x += (area.w - full) * 0.5f;
    } else if (style.horizontal == render::HorizontalAlign::Right) {
        x += area.w - full;
    }
    const float height = static_cast<float>(style.size) * 1.15f;
    auto& rect = render::RectTransform::of(caret->object());
    rect.setSize({3.0f, height});
    // The pivot in the middle of the left edge puts the caret's left side at x and centres it on
    // the area's mid-height, whatever the vertical alignment of the text.
    rect.setPivot({0.0f, 0.5f});
    caret->object().setLocalPosition({x, area.y + area.h * 0.5f, 0.0f});
}

}  // namespace engine::ui
