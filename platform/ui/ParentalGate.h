// The parental gate: a question that a child of five to eight cannot answer but a grown-up can at
// once (a written multiplication such as "7 × 8"), answered on a keypad of large number buttons and
// shown over every other panel. A right answer runs the guarded action once; a wrong answer or the
// close control puts the gate away quietly and the action never runs. Every grown-up action of the
// platform and the game (outside links, account deletion, the parents' settings) goes through it.
// Its look is ParentalGateLayout; the UI root holds it as BixAppUI::parentalGate.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/ui/PanelBase.h"

#include <functional>
#include <string>

namespace Vorsa::Framework::UI {

class ParentalGate : public PanelBase {
  public:
    // The factors of a question are drawn from [kMinFactor, kMaxFactor]: products from 12 to 81, out
    // of reach of a child who is learning to add, and two key presses for a grown-up.
    static constexpr int kMinFactor = 3;
    static constexpr int kMaxFactor = 9;
    // The answer holds at most this many digits; further presses are ignored.
    static constexpr std::size_t kMaxDigits = 2;

    // Scene settings.
    // The gate's container object.
    engine::Ref<engine::SceneObject> panelGate;
    // Shows the multiplication ("7 × 8 =").
    engine::Ref<engine::ui::Text> questionText;
    // Shows the digits typed so far ("?" while there are none).
    engine::Ref<engine::ui::Text> answerText;

    ParentalGate();

    // Shows the gate with a new question; onPassed runs once, after a right answer. Asking again
    // while the gate is up replaces both the question and the action.
    void Ask(std::function<void()> onPassed);
    // Through the UI root's gate; when there is no UI root or no gate, logs one line and runs nothing.
    static void Guard(std::function<void()> onPassed);

    // Adds a digit (0 to 9) to the answer.
    void PressDigit(int digit);
    // Takes back the last digit typed.
    void Erase();
    // Checks the answer: right runs the action, wrong puts the gate away; nothing typed does nothing.
    void Submit();
    // Puts the gate away without running the action.
    void Close();

    // The question's factors and the digits typed, for the panel's tests and reviews.
    int FirstFactor() const { return first_; }
    int SecondFactor() const { return second_; }
    const std::string& Typed() const { return typed_; }
    // True while an action waits for a right answer.
    bool IsAsking() const { return static_cast<bool>(onPassed_); }

  protected:
    void OnShow() override;

  private:
    void NewQuestion();
    void ShowTyped();
    // Hides the gate and forgets the action.
    void PutAway();

    std::function<void()> onPassed_;
    int first_{kMinFactor};
    int second_{kMinFactor};
    std::string typed_;
};

}  // namespace Vorsa::Framework::UI
