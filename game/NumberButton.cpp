// Number tiles: registration with the controller, digit, on/off colours and mark, and clicks.
#include "game/NumberButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/PlayManager.h"
#include "game/TextFormat.h"

void NumberButton::onStart() {
    if (engine::SceneObject* tagged = engine::Engine::current().findWithTag("PlayManager")) {
        if (PlayManager* controller = tagged->getComponent<PlayManager>()) {
            playManager = controller->ref<PlayManager>();
            // Registration comes before the label is emptied further down, so a digit set during
            // this call would lose its text.
            controller->AddNumberButton(this);
        }
    }
    if (!playManager) {
        engine::Log::error("Number tile \"" + object().path() +
                           "\" found no PlayManager tagged \"PlayManager\"");
    }
    if (auto* own = object().getComponent<engine::toolkit::Button>()) {
        button = own->ref<engine::toolkit::Button>();
        own->onClick.subscribe([self = ref<NumberButton>()] {
            if (NumberButton* tile = self.get()) {
                tile->OnClick();
            }
        });
    } else {
        engine::Log::error("Number tile \"" + object().path() + "\" has no button; it cannot be clicked");
    }
    if (engine::toolkit::Label* text = label.get()) {
        text->setText("");
    }
    // Must come last: SetActive needs both the controller and the button found above to apply the
    // off colours.
    SetActive(false);
}

// Leaves the on/off state alone; a caller that wants the tile off has to call SetActive as well.
void NumberButton::SetDigit(int value) {
    digit = value;
    if (engine::toolkit::Label* text = label.get()) {
        text->setText(TextFormat::Format("{0}", {std::int64_t{value}}));
    }
}

void NumberButton::ClearDigit() {
    // 0 stands for "no digit", and displayText relies on it.
    digit = 0;
    if (engine::toolkit::Label* text = label.get()) {
        text->setText("");
    }
}

void NumberButton::SetActive(bool v) {
    // The state and the mark change even when the controller or the button is absent; only the
    // colours need both.
    isActive = v;
    if (engine::SceneObject* mark = onMark.get()) {
        mark->setActive(v);
    }
    PlayManager* controller = playManager.get();
    engine::toolkit::Button* own = button.get();
    if (!controller || !own) {
        return;
    }
    own->setNormalColor(v ? controller->activeNormal : controller->inactiveNormal);
    own->setHoverColor(v ? controller->activeHover : controller->inactiveHover);
    own->setPressedColor(v ? controller->activePressed : controller->inactivePressed);
    own->applyStateColorNow();
}

// Does nothing before onStart has found the button, and no method of this class turns the button
// on again.
void NumberButton::Block() {
    if (engine::toolkit::Button* own = button.get()) {
        own->setEnabled(false);
    }
}

void NumberButton::OnClick() {
    // Flips before reporting, so the controller receives the new state: an off tile with digit 7
    // calls ButtonPressed(7, true).
    isActive = !isActive;
    SetActive(isActive);
    if (PlayManager* controller = playManager.get()) {
        controller->ButtonPressed(digit, isActive);
    }
}

std::optional<std::string> NumberButton::displayText() const {
    if (digit == 0) {
        // An empty text, not an absent one; a tile with a digit reads like "7 on".
        return std::string();
    }
    return std::to_string(digit) + (isActive ? " on" : " off");
}
