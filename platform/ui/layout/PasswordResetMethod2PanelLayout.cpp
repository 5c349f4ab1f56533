// Layout of the recovery panel of method 2.
#include "platform/ui/layout/PasswordResetMethod2PanelLayout.h"

#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/layout/FormLayoutParts.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Builds the method 2 recovery panel, whose answer lists are made in a loop over the panel's own
// array of references. Each pass makes a numbered label and a list, stores the list in its slot
// and binds its change handler to the one shared check. The continue and back buttons follow, and
// finish comes last.
PasswordResetMethod2Panel& PasswordResetMethod2PanelLayout::Build(engine::SceneObject& canvas) {
    using Parts = FormLayoutParts;
    constexpr engine::render::Vec2 kCard{800.0f, 600.0f};
    constexpr float kField = PanelLayout::kFieldHeight;
    const std::string sheet = PasswordResetPanel::kSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "method2Panel", kCard);
    auto& panel = object.addComponent<PasswordResetMethod2Panel>();
    engine::SceneObject& box = PanelLayout::container(object, "panel2Method", "RESET_TITLE", sheet);
    Parts::Heading(box, "titlePM2", kCard.x, "QuestionBadge", "METHOD2_TITLE");
    // The array's size decides how many rows are made, but the card height and the continue
    // button's top are fixed. Three rows end at 196 + 3 * kField + 28, so they clear the button at
    // 470 while kField is below 82.
    for (std::size_t k = 0; k < panel.method2AnswerDropdowns.size(); ++k) {
        const float top = 196.0f + static_cast<float>(k) * (kField + 14.0f);
        // A number in front of each list tells the three apart.
        engine::ui::Text& number = PanelLayout::label(box, "number" + std::to_string(k + 1),
                                                      {40.0f, top, 56.0f, kField}, "", sheet, 38);
        number.setText(std::to_string(k + 1));
        number.setColor(PanelLayout::kMagenta);
        // Names count from 1 and slots from 0: "method2AnswerDropdown1" goes into slot 0. The list
        // starts 8 units after the number and ends at 104 + 656 = 760, which leaves a margin of
        // 40.
        auto& list = PanelLayout::dropdown(box, "method2AnswerDropdown" + std::to_string(k + 1),
                                           {104.0f, top, 656.0f, kField}, "METHOD2_CAPTION", sheet);
        Parts::FitCaption(list);
        panel.method2AnswerDropdowns[k] = list.ref<engine::ui::Dropdown>();
        Parts::BindIgnoring(list.onValueChanged, panel, &PasswordResetMethod2Panel::ValidateUserData);
    }
    auto& next = PanelLayout::button(box, "method2QuestionContinueButton",
                                     {180.0f, 470.0f, 440.0f, PanelLayout::kMainButtonHeight},
                                     "CONTINUE_BUTTON", sheet, "ButtonPillGreen");
    panel.method2QuestionContinueButton = next.ref<engine::ui::Button>();
    panel.panel2Method = box.ref();
    PanelLayout::bindClick(next, panel, "PasswordResetContinue");
    engine::ui::Button& back = PanelLayout::backButton(box, "backButton");
    PanelLayout::bindClick(back, panel, "Close");
    PanelLayout::finish(panel, &next, &back);
    return panel;
}

}  // namespace Vorsa::Framework::UI
