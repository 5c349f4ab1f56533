// The gate's question, its keypad entry and the single run of the guarded action.
#include "platform/ui/ParentalGate.h"

#include "engine/core/Log.h"
#include "engine/core/OperationArgument.h"
#include "engine/core/Random.h"
#include "platform/ui/BixAppUI.h"

#include <utility>

namespace Vorsa::Framework::UI {

ParentalGate::ParentalGate() {
    defineOperation("Close", [this] { Close(); });
    defineOperation("Erase", [this] { Erase(); });
    defineOperation("Submit", [this] { Submit(); });
    // "PressDigit D" from the automation session: the same path as the keypad's buttons.
    defineHandler("PressDigit", [this](const std::any& argument) {
        const std::string digit = engine::OperationArgument::asText(argument).value_or("");
        if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') {
            PressDigit(digit[0] - '0');
        }
    });
}

void ParentalGate::Ask(std::function<void()> onPassed) {
    onPassed_ = std::move(onPassed);
    NewQuestion();
    // Showing stops a shrink still running from the last answer, so a gate asked again at once
    // pops straight back instead of vanishing at the end of that shrink.
    if (!IsShown()) {
        Show(0.0f);
    }
}

void ParentalGate::Guard(std::function<void()> onPassed) {
    ParentalGate* gate = BixAppUI::PanelOf(&BixAppUI::parentalGate);
    if (!gate) {
        engine::Log::warning("ParentalGate: no gate in the UI root; the grown-up action does not run");
        return;
    }
    gate->Ask(std::move(onPassed));
}

void ParentalGate::PressDigit(int digit) {
    if (!IsAsking() || digit < 0 || digit > 9 || typed_.size() >= kMaxDigits) {
        return;
    }
    typed_.push_back(static_cast<char>('0' + digit));
    ShowTyped();
}

void ParentalGate::Erase() {
    if (!typed_.empty()) {
        typed_.pop_back();
        ShowTyped();
    }
}

void ParentalGate::Submit() {
    if (!IsAsking() || typed_.empty()) {
        return;
    }
    const bool right = std::stoi(typed_) == first_ * second_;
    // The action is taken out before it runs, so it runs once even if it asks the gate again.
    std::function<void()> passed = std::exchange(onPassed_, {});
    PutAway();
    if (right) {
        passed();
    }
}

void ParentalGate::Close() {
    PutAway();
}

void ParentalGate::OnShow() {
    if (engine::SceneObject* container = panelGate.get()) {
        container->setActive(true);
    }
}

void ParentalGate::NewQuestion() {
    engine::Random& random = engine::Random::current();
    first_ = random.range(kMinFactor, kMaxFactor + 1);
    second_ = random.range(kMinFactor, kMaxFactor + 1);
    typed_.clear();
    if (engine::ui::Text* question = questionText.get()) {
        question->setText(std::to_string(first_) + " × " + std::to_string(second_) + " =");
    }
    ShowTyped();
}

void ParentalGate::ShowTyped() {
    if (engine::ui::Text* answer = answerText.get()) {
        answer->setText(typed_.empty() ? std::string("?") : typed_);
    }
}

void ParentalGate::PutAway() {
    onPassed_ = {};
    typed_.clear();
    Hide();
}

}  // namespace Vorsa::Framework::UI
