// The form layouts' shared heading and drop-down captions.
#include "platform/ui/layout/FormLayoutParts.h"

#include "engine/render/RectMask.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/DropdownChoiceCaption.h"
#include "platform/ui/FitCaption.h"
#include "platform/ui/PasswordResetPanel.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

// Places a badge at the card's left and its text beside it, and makes drop-down captions fit their
// boxes, for the layouts that share these parts. The text runs from 156 to 40 short of the card's
// right edge: on a 680 card it is 484 wide and ends at 640. An empty sheet means the recovery
// panels' sheet.
engine::ui::Text& FormLayoutParts::Heading(engine::SceneObject& box, const std::string& name, float cardWidth,
                                           const std::string& badge, const std::string& key,
                                           const std::string& sheet) {
    engine::ui::Controls::image(&box, name + "Badge", {40.0f, 84.0f, kBadge, kBadge}, badge)
        .setRaycastTarget(false);
    engine::ui::Text& text = PanelLayout::label(box, name, {156.0f, 84.0f, cardWidth - 196.0f, kBadge}, key,
                                                sheet.empty() ? PasswordResetPanel::kSheet : sheet, 28);
    text.setAlignment(engine::render::HorizontalAlign::Left, engine::render::VerticalAlign::Middle);
    return text;
}

void FormLayoutParts::FitCaption(engine::ui::Dropdown& dropdown) {
    if (engine::ui::Text* caption = dropdown.captionText()) {
        const int size = caption->fontSize();
        // Inside this method the plain name FitCaption means the method itself, hence UI:: for the
        // component. Multiplying before dividing keeps the integer result useful: size 30 gives a
        // minimum of 18, while 3 / 5 first would give 0.
        caption->object().addComponent<UI::FitCaption>(size, size * 3 / 5);
        caption->object().addComponent<engine::render::RectMask>();
        caption->object().addComponent<DropdownChoiceCaption>(dropdown);
    }
}

}  // namespace Vorsa::Framework::UI
