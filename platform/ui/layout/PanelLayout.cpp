// The panels' shared look, built from the engine UI controls.
#include "platform/ui/layout/PanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "framework/localization/VorsaLocalize.h"
#include "platform/ui/ButtonScale.h"
#include "platform/ui/ButtonSound.h"
#include "platform/ui/DisabledMark.h"
#include "platform/ui/InputFieldOnValueChangeSound.h"

#include <algorithm>

namespace Vorsa::Framework::UI {
namespace {

using engine::SceneObject;
using engine::render::Rect;
using engine::render::Vec2;
namespace ui = engine::ui;

// The card's slices (picture pixels) with and without the title band.
constexpr engine::render::Borders kHeaderBorders{64.0f, 108.0f, 64.0f, 72.0f};
// Only the second value differs from the borders above, 60 instead of 108, because a card without
// the band has no band to keep from stretching.
constexpr engine::render::Borders kCardBorders{64.0f, 60.0f, 64.0f, 72.0f};
// The title band is 72 logical pixels high; its text sits a little above its middle.
constexpr float kBandHeight = 64.0f;
// The veil reaches this far beyond the card on every side, so it covers the screen even while the
// panel pops through its smaller scales.
constexpr float kVeilReach = 2400.0f;

// Attaches a localizer to the object that holds the text. An empty key attaches none, which is how
// callers ask for a text that code sets itself.
void Localize(SceneObject& object, const std::string& key, const std::string& sheet) {
    if (!key.empty()) {
        object.addComponent<Localization::VorsaLocalize>(key, sheet);
    }
}

}  // namespace

// These colours are defined here once for the whole program. Read them from functions, not from
// another file's static initializer, which may run before they are set.
const engine::render::Color PanelLayout::kInk = engine::render::Color::fromBytes(0x1D, 0x2B, 0x53);
const engine::render::Color PanelLayout::kMagenta = engine::render::Color::fromBytes(0xD4, 0x00, 0x96);
const engine::render::Color PanelLayout::kHint = engine::render::Color::fromBytes(0x4A, 0x56, 0x78);
const engine::render::Color PanelLayout::kDangerTint = engine::render::Color::fromBytes(0xDB, 0x33, 0x33);

// Centres the panel on the logical screen: a 680 by 610 card on 1280 by 720 starts at (300, 55).
// The middle pivot makes scaling work about the panel's centre.
SceneObject& PanelLayout::panelObject(SceneObject& canvas, const std::string& name, Vec2 size) {
    const Rect screen = engine::render::logicalScreen();
    SceneObject& panel = ui::Controls::place(
        &canvas, name, {(screen.w - size.x) / 2.0f, (screen.h - size.y) / 2.0f, size.x, size.y});
    engine::render::RectTransform::of(panel).setPivot({0.5f, 0.5f});
    panel.addComponent<ui::CanvasGroup>();
    return panel;
}

// Creates the veil, then the card, then the title, so each is drawn over the one before; controls
// that a layout adds to the returned box come after all three. The band depends on header alone:
// an empty titleKey leaves the band without text, and without header the key is ignored.
SceneObject& PanelLayout::container(SceneObject& panel, const std::string& name, const std::string& titleKey,
                                    const std::string& sheet, bool header) {
    SceneObject* box = engine::Engine::current().createObject(name, &panel);
    engine::render::RectTransform::of(*box).stretch();
    // Dims the game behind the card and keeps its touches from reaching it.
    SceneObject* veil = engine::Engine::current().createObject("Veil", box);
    auto& veilRect = engine::render::RectTransform::of(*veil);
    veilRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    veilRect.setOffsets({-kVeilReach, -kVeilReach}, {kVeilReach, kVeilReach});
    // Stays a touch target, unlike the decorative images, since stopping touches is half of its
    // job. Alpha 0x73 is 115 of 255, about 45 percent.
    auto& shade = veil->addComponent<ui::Image>();
    shade.setColor(engine::render::Color::fromBytes(0x1D, 0x2B, 0x53, 0x73));

    SceneObject* cardObject = engine::Engine::current().createObject("Card", box);
    engine::render::RectTransform::of(*cardObject).stretch();
    auto& card = cardObject->addComponent<ui::Image>(header ? "PanelHeader" : "Panel");
    card.setSliced(header ? kHeaderBorders : kCardBorders);
    if (header && !titleKey.empty()) {
        // The title's width comes from the panel's own rectangle, so the panel must have its size
        // before this is called, as panelObject ensures.
        const Vec2 size = engine::render::RectTransform::of(panel).size();
        // Navy on the blue band: white would read at under 3:1 on its lighter top.
        label(*box, "title", {24.0f, 4.0f, size.x - 48.0f, kBandHeight}, titleKey, sheet, 34);
    }
    box->setActive(false);
    return *box;
}

// Creates the text empty and lets the localizer supply the words. The centring is a default that a
// caller may change on the returned text, as the log-in panel does for its version label.
ui::Text& PanelLayout::label(SceneObject& parent, const std::string& name, const Rect& area,
                             const std::string& key, const std::string& sheet, int size) {
    ui::Text& text = ui::Controls::text(&parent, name, area, "", size);
    text.setColor(kInk);
    text.setAlignment(engine::render::HorizontalAlign::Center, engine::render::VerticalAlign::Middle);
    Localize(text.object(), key, sheet);
    return text;
}

// The placeholder goes through the localizer, while the typed text starts empty and is not
// localized. maxCharacters limits what the field accepts, whatever the length of the placeholder.
ui::InputField& PanelLayout::field(SceneObject& parent, const std::string& name, const Rect& area,
                                   const std::string& placeholderKey, const std::string& sheet,
                                   int maxCharacters, bool password) {
    ui::InputField& input = ui::Controls::inputField(&parent, name, area, "", password);
    input.setCharacterLimit(maxCharacters);
    if (engine::render::Drawable* hint = input.placeholder()) {
        Localize(hint->object(), placeholderKey, sheet);
        // The placeholder may be any drawable, and only a text gets the hint colour.
        if (auto* words = dynamic_cast<ui::Text*>(hint)) {
            words->setColor(kHint);
        }
    }
    input.object().addComponent<InputFieldOnValueChangeSound>().audioClip =
        engine::audio::AudioClip::named("KeyClick");
    // Looked up after the sound component is added, so that a source which comes with it is found;
    // without a source the volume is simply not set.
    if (auto* source = input.object().getComponent<engine::audio::AudioSource>()) {
        source->setVolume(0.6f);
    }
    return input;
}

// Builds the pill, then adds its caption style, a hidden padlock, a wide enough touch area and the
// press feedback. Height alone picks the caption size: 88 or more gives 36, a 56 high link gives
// 21.
ui::Button& PanelLayout::button(SceneObject& parent, const std::string& name, const Rect& area,
                                const std::string& captionKey, const std::string& sheet,
                                const std::string& sprite) {
    ui::Button& pill = ui::Controls::button(&parent, name, area, "", sprite);
    if (SceneObject* caption = pill.object().findChild("Text")) {
        Localize(*caption, captionKey, sheet);
        // Navy on the blue, green and orange pills reads at 4.7:1 or better; white would not.
        auto* words = caption->getComponent<ui::Text>();
        words->setColor(kInk);
        words->setFontSize(captionSize(area.h));
        words->style().wrap = true;
    }
    // Half the pill's height but at most 44, so an 88 pill gets 44 and a 56 pill gets 28; taller
    // pills keep 44. The padlock sits near the right edge and 4 above the middle.
    const float lock = std::min(area.h * 0.5f, 44.0f);
    ui::Image& padlock = ui::Controls::image(
        &pill.object(), "disabledMark",
        {area.w - lock - area.h * 0.22f, (area.h - lock) / 2.0f - 4.0f, lock, lock}, "Lock");
    // The padlock lies over the pill, so it must let presses through. It starts hidden, and
    // DisabledMark receives it together with the button.
    padlock.setRaycastTarget(false);
    padlock.object().setActive(false);
    auto& mark = pill.object().addComponent<DisabledMark>();
    mark.button = pill.ref<ui::Button>();
    mark.mark = padlock.object().ref();
    widenTouchArea(pill.object());
    engine::render::RectTransform::of(pill.object()).setPivot({0.5f, 0.5f});
    pressFeedback(pill.object());
    return pill;
}

// Starts from an ordinary orange pill, so the padlock, touch area and feedback come along, then
// changes tint and caption colour. The order matters: button sets the caption to navy, and white
// has to replace it afterwards.
ui::Button& PanelLayout::dangerButton(SceneObject& parent, const std::string& name, const Rect& area,
                                      const std::string& captionKey, const std::string& sheet) {
    ui::Button& pill = button(parent, name, area, captionKey, sheet, "ButtonPillOrange");
    pill.object().getComponent<ui::Image>()->setColor(kDangerTint);
    // On an 88 high pill the bin is 56.32 wide and starts at 26.4, so the caption's area begins at
    // 26.4 + 56.32 + 4 = 86.72.
    const float icon = area.h * 0.64f;
    ui::Controls::image(&pill.object(), "bin", {area.h * 0.3f, (area.h - icon) / 2.0f - 4.0f, icon, icon},
                        "TrashBadge")
        .setRaycastTarget(false);
    if (SceneObject* caption = pill.object().findChild("Text")) {
        caption->getComponent<ui::Text>()->setColor(engine::render::Color::white());
        // The caption keeps to the right of the bin.
        engine::render::RectTransform::of(*caption).setOffsetMin({area.h * 0.3f + icon + 4.0f, 0.0f});
    }
    return pill;
}

// Sticks out 8 beyond the card's top and right edges: on a 680 wide card it spans 624 to 688. It
// has no caption and, unlike the pills, no DisabledMark.
ui::Button& PanelLayout::closeButton(SceneObject& parent, const std::string& name, Vec2 cardSize) {
    constexpr float kSize = 64.0f;
    SceneObject& object =
        ui::Controls::place(&parent, name, {cardSize.x - kSize + 8.0f, -8.0f, kSize, kSize});
    engine::render::RectTransform::of(object).setPivot({0.5f, 0.5f});
    object.addComponent<ui::Image>("ButtonExit");
    ui::Button& close = object.addComponent<ui::Button>();
    widenTouchArea(object);
    pressFeedback(object);
    return close;
}

// Sticks out 8 at the top and left. Its touch area grows from 72 to 88, so it reaches 72 into the
// card, and controls placed there would compete for the same touches.
ui::Button& PanelLayout::backButton(SceneObject& parent, const std::string& name) {
    constexpr float kSize = 72.0f;
    SceneObject& object = ui::Controls::place(&parent, name, {-8.0f, -8.0f, kSize, kSize});
    engine::render::RectTransform::of(object).setPivot({0.5f, 0.5f});
    object.addComponent<ui::Image>("ArrowBack");
    ui::Button& back = object.addComponent<ui::Button>();
    widenTouchArea(object);
    pressFeedback(object);
    return back;
}

// The list is created without options, which the caller has to add. Touch area and press feedback
// are not set up here either.
ui::Dropdown& PanelLayout::dropdown(SceneObject& parent, const std::string& name, const Rect& area,
                                    const std::string& promptKey, const std::string& sheet) {
    ui::Dropdown& list = ui::Controls::dropdown(&parent, name, area, {}, "");
    if (SceneObject* caption = list.object().findChild("Label")) {
        Localize(*caption, promptKey, sheet);
    }
    return list;
}

// The touch area is widened from the whole control, caption included: a 400 by 40 toggle keeps its
// width and gets 24 more above and below.
ui::Toggle& PanelLayout::toggle(SceneObject& parent, const std::string& name, const Rect& area,
                                const std::string& captionKey, const std::string& sheet) {
    ui::Toggle& box = ui::Controls::toggle(&parent, name, area, "");
    widenTouchArea(box.object());
    if (SceneObject* caption = box.object().findChild("Label")) {
        Localize(*caption, captionKey, sheet);
    }
    return box;
}

// A null button becomes an empty reference, so both members are set on every call and no earlier
// value remains.
void PanelLayout::finish(PanelBase& panel, ui::Button* mainButton, ui::Button* escapeButton) {
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    panel.mainButton = mainButton ? mainButton->ref<ui::Button>() : engine::Ref<ui::Button>();
    panel.escapeButton = escapeButton ? escapeButton->ref<ui::Button>() : engine::Ref<ui::Button>();
}

// Adds components on each call, so call it once per control; the button builders here have already
// done so for what they return.
void PanelLayout::pressFeedback(SceneObject& control) {
    control.addComponent<ButtonScale>();
    auto& sound = control.addComponent<ButtonSound>();
    sound.audioClip = engine::audio::AudioClip::named("ButtonPress");
    sound.volume = 0.6f;
}

// Reads the control's current size, so size the control first; a later resize does not adjust the
// area. A 64 by 64 button gets an 88 by 88 child at (-12, -12).
void PanelLayout::widenTouchArea(SceneObject& control) {
    const Vec2 size = engine::render::RectTransform::of(control).size();
    const float w = std::max(size.x, kTouchSize);
    const float h = std::max(size.y, kTouchSize);
    // Exact comparison is fine here, because max returns the size itself unless it was below the
    // minimum.
    if (w == size.x && h == size.y) {
        return;
    }
    ui::Image& area =
        ui::Controls::image(&control, "touchArea", {(size.x - w) / 2.0f, (size.y - h) / 2.0f, w, h}, "");
    // Invisible, yet left as a touch target on purpose: switching that off, as for the decorative
    // images, would make the child useless.
    area.setColor(engine::render::Color::clear());
}

// Keeps a reference instead of a pointer, so a click after the target has gone does nothing. The
// operation is found by its name when the click comes, so a misspelt name still compiles.
void PanelLayout::bindClick(ui::Button& button, engine::Component& target, std::string operation) {
    button.onClick.subscribe([receiver = target.ref(), operation = std::move(operation)] {
        if (engine::Component* component = receiver.get()) {
            component->callOperation(operation);
        }
    });
}

// Works like bindClick but passes the new text along. The std::any holds a std::string copy, and
// an operation must take it out as exactly that type.
void PanelLayout::bindText(ui::InputField& field, engine::Component& target, std::string operation) {
    field.onValueChanged.subscribe(
        [receiver = target.ref(), operation = std::move(operation)](const std::string& text) {
            if (engine::Component* component = receiver.get()) {
                component->callOperation(operation, std::any(text));
            }
        });
}

// Searches depth first and checks an object before its children, so the first match wins when a
// name occurs twice. Names such as "title" repeat across a panel, so start from the narrowest
// object that holds the one wanted.
SceneObject* PanelLayout::findNamed(SceneObject& root, const std::string& name) {
    if (root.name() == name) {
        return &root;
    }
    for (SceneObject* child : root.children()) {
        if (SceneObject* found = findNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Vorsa::Framework::UI
