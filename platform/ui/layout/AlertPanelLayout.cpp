// Layout of the alert panel.
#include "platform/ui/layout/AlertPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/FitCaption.h"
#include "platform/ui/layout/PanelLayout.h"

#include <array>

namespace Vorsa::Framework::UI {

// Stacks one full-card group per kind of alert in the same container, each with its own icon and
// message, and stores them in the panel's arrays under the kind's index. The OK button and the
// veil lie outside the groups, so one of each serves all kinds.
AlertPanel& AlertPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{560.0f, 440.0f};
    constexpr float kIcon = 112.0f;
    struct Kind {
        const char* group;
        const char* picture;
        const char* sound;
    };
    // The row order is a contract: a row's position is its index in groups, labels and audioClips,
    // and the spinner is recognised by comparing that position with EAlertType::Progress. A new
    // kind needs its row at the matching place.
    const std::array<Kind, AlertPanel::kKinds> kinds{{{"groupNone", "AlertInfo", "AlertInfo"},
                                                      {"groupProgress", "ProgressIcon", "AlertProgress"},
                                                      {"groupSuccess", "AlertSuccess", "AlertSuccess"},
                                                      {"groupError", "AlertError", "AlertError"}}};

    engine::SceneObject& object = PanelLayout::panelObject(canvas, "alertPanel", kCard);
    AlertPanel& panel = object.addComponent<AlertPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelAlert", "", "", false);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        engine::SceneObject& group =
            engine::ui::Controls::place(&box, kinds[i].group, {0.0f, 0.0f, kCard.x, kCard.y});
        auto& icon = engine::ui::Controls::image(
            &group, "icon", {(kCard.x - kIcon) / 2.0f, 36.0f, kIcon, kIcon}, kinds[i].picture);
        icon.setRaycastTarget(false);
        // The pivot is the icon's centre, so the spinner turns about its own middle and the
        // mirroring below flips it in place instead of swinging it to one side.
        engine::render::RectTransform::of(icon.object()).setPivot({0.5f, 0.5f});
        auto& message =
            PanelLayout::label(group, "label", {36.0f, 156.0f, kCard.x - 72.0f, 132.0f}, "", "", 30);
        message.style().wrap = true;
        // Messages may come from the web service: shown as they are, never as colour tags.
        message.style().richText = false;
        // A long message shrinks to its box, and what still does not fit is cut at the box's edge.
        message.object().addComponent<FitCaption>(30, 18);
        message.object().addComponent<engine::render::RectMask>();
        panel.groups[i] = group.ref();
        panel.labels[i] = message.ref<engine::ui::Text>();
        panel.audioClips[i] = engine::audio::AudioClip::named(kinds[i].sound);
        if (i == static_cast<std::size_t>(EAlertType::Progress)) {
            // The spinner is drawn to turn anticlockwise; mirrored, it runs the way it turns here.
            icon.object().setLocalScale({-1.0f, 1.0f, 1.0f});
            panel.progressIcon = icon.object().ref();
        }
        // Only the first group starts active; the groups share the same rectangle, so two active
        // ones would draw over each other.
        group.setActive(i == 0);
    }
    constexpr float kOkWidth = 240.0f;
    // Centred: (560 - 240) / 2 = 160 from the left. Its top at 304 is 16 below the message box,
    // which ends at 156 + 132 = 288.
    auto& ok = PanelLayout::button(
        box, "okButton", {(kCard.x - kOkWidth) / 2.0f, 304.0f, kOkWidth, PanelLayout::kMainButtonHeight}, "",
        "", "ButtonPillGreen");
    // The button was built with an empty key and sheet, so its caption is set here directly and
    // reads the same in every language.
    if (auto* caption = ok.object().findChild("Text")) {
        caption->getComponent<engine::ui::Text>()->setText("OK");
    }
    PanelLayout::bindClick(ok, panel, "Dismiss");
    panel.okButton = ok.ref<engine::ui::Button>();
    panel.panelAlert = box.ref();
    if (engine::SceneObject* veil = box.findChild("Veil")) {
        panel.veil = veil->ref();
    }
    PanelLayout::finish(panel, nullptr, nullptr);
    return panel;
}

}  // namespace Vorsa::Framework::UI
