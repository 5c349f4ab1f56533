// Layout of the recovery panel of method 1.
#include "platform/ui/layout/PasswordResetMethod1PanelLayout.h"

#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Builds the method 1 recovery panel: the component goes on the outer object, and the widgets go
// into its container. The widgets are made first, then stored in the panel as references, and only
// then are the change handlers and clicks bound, so a handler that runs finds its fields set. A
// new widget should keep to that order, with the call to finish last.
PasswordResetMethod1Panel& PasswordResetMethod1PanelLayout::Build(engine::SceneObject& canvas) {
    using Parts = FormLayoutParts;
    constexpr engine::render::Vec2 kCard{800.0f, 540.0f};
    const std::string sheet = PasswordResetPanel::kSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "method1Panel", kCard);
    auto& panel = object.addComponent<PasswordResetMethod1Panel>();
    engine::SceneObject& box = PanelLayout::container(object, "panel1Method", "RESET_TITLE", sheet);
    Parts::Heading(box, "titlePM1", kCard.x, "QuestionBadge", "METHOD1_TITLE");
    // The answer list starts 90 units below this one, so the two stay apart only while
    // kFieldHeight is under 90.
    auto& question =
        PanelLayout::dropdown(box, "method1QuestionDropdown",
                              {40.0f, 204.0f, 720.0f, PanelLayout::kFieldHeight}, "QUESTION_CAPTION", sheet);
    auto& answer =
        PanelLayout::dropdown(box, "method1AnswerDropdown",
                              {40.0f, 294.0f, 720.0f, PanelLayout::kFieldHeight}, "ANSWER_CAPTION", sheet);
    // Centred on the card: (800 - 440) / 2 = 180. Moving it or changing the card's width means
    // working this out again.
    auto& next = PanelLayout::button(box, "method1QuestionContinueButton",
                                     {180.0f, 402.0f, 440.0f, PanelLayout::kMainButtonHeight},
                                     "CONTINUE_BUTTON", sheet, "ButtonPillGreen");
    Parts::FitCaption(question);
    Parts::FitCaption(answer);
    panel.method1QuestionDropdown = question.ref<engine::ui::Dropdown>();
    panel.method1AnswerDropdown = answer.ref<engine::ui::Dropdown>();
    panel.method1QuestionContinueButton = next.ref<engine::ui::Button>();
    panel.panel1Method = box.ref();
    Parts::Bind(question.onValueChanged, panel, &PasswordResetMethod1Panel::SetMethod1Question);
    Parts::BindIgnoring(answer.onValueChanged, panel, &PasswordResetMethod1Panel::ValidateData);
    // The handler is named by a string, so the compiler will not notice if the panel's method is
    // renamed.
    PanelLayout::bindClick(next, panel, "PasswordResetContinue");
    engine::ui::Button& back = PanelLayout::backButton(box, "backButton");
    PanelLayout::bindClick(back, panel, "Close");
    PanelLayout::finish(panel, &next, &back);
    return panel;
}

}  // namespace Vorsa::Framework::UI
