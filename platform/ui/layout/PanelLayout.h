// The shared look of the platform panels, so every panel's layout reads the same: a panel object
// centred on the screen (it pops about its centre) holding its container, a rounded card with a
// blue title band, a dim veil behind the card that also stops touches reaching the game, and
// localized titles, captions, fields and buttons in the game's colours; every layout ends with
// finish (the panel's sounds and key buttons). Layout builders of the template use it; positions are
// measured from the card's top-left corner, on the 1280x720 screen.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/ui/PanelBase.h"

#include <string>
#include <vector>

namespace Vorsa::Framework::UI {

class PanelLayout {
  public:
    // Navy ink of texts on cards, and the platform's magenta.
    static const engine::render::Color kInk;
    static const engine::render::Color kMagenta;
    // Placeholders of fields: a softer navy that still reads at 7:1 on the white field.
    static const engine::render::Color kHint;
    // The tint that turns the orange pill into the red of actions that cannot be undone (its face
    // comes out near #db2106, where white text reads at 4.9:1).
    static const engine::render::Color kDangerTint;
    // Height of the main button of a panel; at least 88 so a small finger finds it.
    static constexpr float kMainButtonHeight = 88.0f;
    static constexpr float kFieldHeight = 72.0f;
    static constexpr float kLinkHeight = 56.0f;
    // The one caption size of each tier of pill buttons, whatever the caption and its language: the
    // panel's main buttons (kMainButtonHeight or taller) and the lower link pills. A caption too long
    // for one line wraps to two at its tier's size rather than shrinking alone beside its siblings.
    static constexpr int kMainCaptionSize = 36;
    static constexpr int kLinkCaptionSize = 21;
    // The caption size of a pill button of this height.
    static constexpr int captionSize(float buttonHeight) {
        return buttonHeight >= kMainButtonHeight ? kMainCaptionSize : kLinkCaptionSize;
    }
    // The sheet that holds the texts of the log-in screens.
    static constexpr const char* kLoginSheet = "LOGIN_PANEL";

    // A panel's object under the canvas: a size centred on the screen, with a canvas group (the
    // alert locks it) and the panel's sounds. Its start-up hides it.
    static engine::SceneObject& panelObject(engine::SceneObject& canvas, const std::string& name,
                                            engine::render::Vec2 size);
    // The container of a panel: fills the panel, starts inactive, and holds the veil and the card
    // (with a title band when titleKey is not empty).
    static engine::SceneObject& container(engine::SceneObject& panel, const std::string& name,
                                          const std::string& titleKey, const std::string& sheet,
                                          bool header = true);
    // A text localized from key in sheet (VorsaLocalize), wrapped and centred in its area.
    static engine::ui::Text& label(engine::SceneObject& parent, const std::string& name,
                                   const engine::render::Rect& area, const std::string& key,
                                   const std::string& sheet, int size);
    // A one-line field whose placeholder is localized; capped at maxCharacters.
    static engine::ui::InputField& field(engine::SceneObject& parent, const std::string& name,
                                         const engine::render::Rect& area, const std::string& placeholderKey,
                                         const std::string& sheet, int maxCharacters, bool password = false);
    // A pill button whose caption is localized at its tier's size; it scales and sounds when pressed.
    static engine::ui::Button& button(engine::SceneObject& parent, const std::string& name,
                                      const engine::render::Rect& area, const std::string& captionKey,
                                      const std::string& sheet,
                                      const std::string& sprite = "ButtonPillGreen");
    // A button for an action that cannot be undone: a red pill with the bin picture before its
    // white caption.
    static engine::ui::Button& dangerButton(engine::SceneObject& parent, const std::string& name,
                                            const engine::render::Rect& area, const std::string& captionKey,
                                            const std::string& sheet);
    // The round close button at the card's top-right corner.
    static engine::ui::Button& closeButton(engine::SceneObject& parent, const std::string& name,
                                           engine::render::Vec2 cardSize);
    // The round back button at the card's top-left corner (a left arrow), for steps of a flow that
    // lead back to where the flow began.
    static engine::ui::Button& backButton(engine::SceneObject& parent, const std::string& name);
    // A drop-down whose prompt is localized.
    static engine::ui::Dropdown& dropdown(engine::SceneObject& parent, const std::string& name,
                                          const engine::render::Rect& area, const std::string& promptKey,
                                          const std::string& sheet);
    // A tick box whose caption is localized.
    static engine::ui::Toggle& toggle(engine::SceneObject& parent, const std::string& name,
                                      const engine::render::Rect& area, const std::string& captionKey,
                                      const std::string& sheet);

    // Ends every panel's layout the same way: the panel's show and hide sounds, the button that
    // Return presses and the one that Escape presses while the panel is in front (none: that key
    // does nothing on the panel).
    static void finish(PanelBase& panel, engine::ui::Button* mainButton, engine::ui::Button* escapeButton);
    // Makes a control answer a press as every button of the panels does: it scales and sounds.
    static void pressFeedback(engine::SceneObject& control);

    // Makes a control's touch area at least kTouchSize in both directions, centred on it: a clear
    // child that takes the touches the control would miss. Does nothing for a large enough control.
    static void widenTouchArea(engine::SceneObject& control);
    // The smallest touch area of a control: what a small finger reliably finds.
    static constexpr float kTouchSize = 88.0f;

    // Binds a button's clicks to a named operation of a component (the editor's event binding).
    static void bindClick(engine::ui::Button& button, engine::Component& target, std::string operation);
    // Binds a field's value changes to a named operation that receives the new text.
    static void bindText(engine::ui::InputField& field, engine::Component& target, std::string operation);

    // The first object named name at or below root, inactive ones included, or nullptr.
    static engine::SceneObject* findNamed(engine::SceneObject& root, const std::string& name);
};

}  // namespace Vorsa::Framework::UI
