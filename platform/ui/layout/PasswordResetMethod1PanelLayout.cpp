// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/PasswordResetMethod1PanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

PasswordResetMethod1Panel& PasswordResetMethod1PanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "method1Panel", kCard);
    PasswordResetMethod1Panel& panel = object.addComponent<PasswordResetMethod1Panel>();
    engine::SceneObject& box =
        PanelLayout::container(object, "panel1Method", "METHOD1_TITLE", "PASSWORD_RESET_PANEL");

    if (engine::SceneObject* title = box.findChild("title")) {
        title->setName("titlePM1");
    }
    auto& question = PanelLayout::dropdown(box, "method1QuestionDropdown",
                                           {40.0f, 100.0f, 520.0f, PanelLayout::kFieldHeight},
                                           "QUESTION_CAPTION", "PASSWORD_RESET_PANEL");
    auto& answer = PanelLayout::dropdown(box, "method1AnswerDropdown",
                                         {40.0f, 188.0f, 520.0f, PanelLayout::kFieldHeight}, "ANSWER_CAPTION",
                                         "PASSWORD_RESET_PANEL");
    auto& next = PanelLayout::button(box, "method1QuestionContinueButton",
                                     {40.0f, 290.0f, 520.0f, PanelLayout::kMainButtonHeight},
                                     "CONTINUE_BUTTON", "PASSWORD_RESET_PANEL");
    panel.method1QuestionDropdown = question.ref<engine::ui::Dropdown>();
    panel.method1AnswerDropdown = answer.ref<engine::ui::Dropdown>();
    panel.method1QuestionContinueButton = next.ref<engine::ui::Button>();
    panel.panel1Method = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
