// Building controls from their parts.
#include "engine/ui/Controls.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

namespace engine::ui {
namespace {

// Assembles controls from plain objects: place() or fill() creates an object and lays out its
// rectangle, components are added to it, and child parts are handed to the main component where it
// has to update them. In the composite controls the root object carries both the background image
// and the control itself. The captions, tick, arrow and scroll handle laid over it ignore the
// pointer, so presses on them reach the control. Caption sizes inside controls are a fraction of
// the area's height.
const render::Color kInk = render::Color::fromBytes(0x1D, 0x2B, 0x53);
// The ink at about half opacity (0x80 of 0xFF), so a hint looks fainter than typed text.
const render::Color kHint = render::Color::fromBytes(0x1D, 0x2B, 0x53, 0x80);

// A child filling its parent, less an inset on each side.
SceneObject& fill(SceneObject& parent, const std::string& name, render::Vec2 min, render::Vec2 max) {
    SceneObject* object = Engine::current().createObject(name, &parent);
    auto& rect = render::RectTransform::of(*object);
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on opposite corners the offsets move the edges themselves, so a right or
    // bottom inset is negative: {12, 0} and {-12, -6} in a 300 by 100 parent give x 12 to 288 and
    // y 0 to 94.
    rect.setOffsets(min, max);
    return *object;
}

Text& caption(SceneObject& parent, const std::string& name, std::string words, int size, render::Vec2 min,
              render::Vec2 max) {
    auto& text = fill(parent, name, min, max).addComponent<Text>(std::move(words));
    text.setFontSize(size);
    text.setAlignment(render::HorizontalAlign::Left, render::VerticalAlign::Middle);
    // One line only, since the control's height is fixed by its area.
    text.style().wrap = false;
    text.setRaycastTarget(false);
    return text;
}

}  // namespace

SceneObject& Controls::place(SceneObject* parent, const std::string& name, const render::Rect& area) {
    SceneObject* object = Engine::current().createObject(name, parent);
    auto& rect = render::RectTransform::of(*object);
    // Both anchors sit on the parent's top-left corner, so the offsets are plain distances from it
    // and a resized parent does not stretch the control: an area at 10, 20 of size 100 by 50 spans
    // x 10 to 110 and y 20 to 70.
    rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.setOffsets({area.x, area.y}, {area.right(), area.bottom()});
    return *object;
}

Text& Controls::text(SceneObject* parent, const std::string& name, const render::Rect& area,
                     std::string words, int size) {
    auto& text = place(parent, name, area).addComponent<Text>(std::move(words));
    text.setFontSize(size);
    text.setRaycastTarget(false);
    return text;
}

Image& Controls::image(SceneObject* parent, const std::string& name, const render::Rect& area,
                       std::string sprite) {
    return place(parent, name, area).addComponent<Image>(std::move(sprite));
}

Image& Controls::panel(SceneObject* parent, const std::string& name, const render::Rect& area) {
    auto& image = Controls::image(parent, name, area, "Panel");
    image.setSliced({64.0f, 60.0f, 64.0f, 72.0f});
    return image;
}

Button& Controls::button(SceneObject* parent, const std::string& name, const render::Rect& area,
                         std::string words, std::string sprite) {
    SceneObject& object = place(parent, name, area);
    auto& background = object.addComponent<Image>(std::move(sprite));
    background.setSliced({56.0f, 40.0f, 56.0f, 48.0f});
    auto& button = object.addComponent<Button>();
    // The size is cut to a whole number: a button 60 high gets 25 (from 25.2). Ending the label 6
    // above the bottom edge lifts its centred text by 3.
    auto& label = caption(object, "Text", std::move(words), static_cast<int>(area.h * 0.42f), {12.0f, 0.0f},
                          {-12.0f, -6.0f});
    // caption() aligns to the left, so the alignment is set again here.
    label.setAlignment(render::HorizontalAlign::Center, render::VerticalAlign::Middle);
    label.setColor(render::Color::white());
    return button;
}

Toggle& Controls::toggle(SceneObject* parent, const std::string& name, const render::Rect& area,
                         std::string words) {
    SceneObject& object = place(parent, name, area);
    // A clear background over the whole row, so the caption is part of what can be clicked.
    auto& row = object.addComponent<Image>();
    row.setColor(render::Color::clear());
    auto& toggle = object.addComponent<Toggle>();
    auto& box = image(&object, "Background", {0.0f, 0.0f, area.h, area.h}, "CheckboxOff");
    toggle.setTargetGraphic(&box);
    // The tick is a child of the box with the same square, so it covers the box exactly and moves
    // with it.
    auto& tick = image(&box.object(), "Checkmark", {0.0f, 0.0f, area.h, area.h}, "CheckboxOn");
    tick.setRaycastTarget(false);
    toggle.setGraphic(&tick);
    // The words start 14 beyond the square box: in a row 40 high that is x 54, with a font size of
    // 20.
    caption(object, "Label", std::move(words), static_cast<int>(area.h * 0.5f), {area.h + 14.0f, 0.0f},
            {0.0f, 0.0f});
    return toggle;
}

InputField& Controls::inputField(SceneObject* parent, const std::string& name, const render::Rect& area,
                                 std::string placeholder, bool password) {
    SceneObject& object = place(parent, name, area);
    auto& background = object.addComponent<Image>("InputField");
    background.setSliced({28.0f, 28.0f, 28.0f, 28.0f});
    auto& field = object.addComponent<InputField>();
    // Hint and typed text share this size and the same insets, so the first typed character
    // appears where the hint began. A field 50 high gives 22 (from 22.5).
    const int size = static_cast<int>(area.h * 0.45f);
    auto& hint = caption(object, "Placeholder", std::move(placeholder), size, {20.0f, 0.0f}, {-20.0f, 0.0f});
    hint.setColor(kHint);
    auto& shown = caption(object, "Text", "", size, {20.0f, 0.0f}, {-20.0f, 0.0f});
    shown.setColor(kInk);
    field.setPlaceholder(&hint);
    // Both setters refresh the field, which shows the hint while the text is empty and creates its
    // caret under this text's object.
    field.setTextComponent(&shown);
    if (password) {
        field.setContentType(InputField::ContentType::Password);
    }
    return field;
}

Dropdown& Controls::dropdown(SceneObject* parent, const std::string& name, const render::Rect& area,
                             const std::vector<std::string>& options, std::string prompt) {
    SceneObject& object = place(parent, name, area);
    auto& background = object.addComponent<Image>("InputField");
    background.setSliced({28.0f, 28.0f, 28.0f, 28.0f});
    auto& dropdown = object.addComponent<Dropdown>();
    // The right inset equals the height and keeps the words clear of the arrow: at 300 by 50 the
    // label ends at x 250 and the arrow spans 260 to 290.
    auto& label = caption(object, "Label", std::move(prompt), static_cast<int>(area.h * 0.45f), {20.0f, 0.0f},
                          {-area.h, 0.0f});
    dropdown.setCaptionText(&label);
    auto& arrow =
        image(&object, "Arrow", {area.w - area.h * 0.8f, area.h * 0.2f, area.h * 0.6f, area.h * 0.6f},
              "DropdownArrow");
    arrow.setRaycastTarget(false);
    // Adding options selects nothing, so the value stays -1 and the caption keeps the prompt.
    dropdown.addOptions(options);
    return dropdown;
}

ScrollBar& Controls::scrollBar(SceneObject* parent, const std::string& name, const render::Rect& area) {
    SceneObject& object = place(parent, name, area);
    auto& track = object.addComponent<Image>();
    track.setColor(render::Color::fromBytes(0x1D, 0x2B, 0x53, 0x30));
    auto& bar = object.addComponent<ScrollBar>();
    // No area is set for the handle here; its rectangle is handed to the bar instead.
    SceneObject* handle = Engine::current().createObject("Handle", &object);
    auto& knob = handle->addComponent<Image>();
    knob.setColor(render::Color::fromBytes(0x3E, 0x9B, 0xFF));
    // Presses on the knob fall through to the track, whose object carries the bar.
    knob.setRaycastTarget(false);
    bar.setHandleRect(&render::RectTransform::of(*handle));
    return bar;
}

ScrollView& Controls::scrollView(SceneObject* parent, const std::string& name, const render::Rect& area) {
    constexpr float kBarWidth = 16.0f;
    SceneObject& object = place(parent, name, area);
    auto& backdrop = object.addComponent<Image>();
    backdrop.setColor(render::Color::fromBytes(0xFF, 0xFF, 0xFF, 0xC0));
    auto& view = object.addComponent<ScrollView>();
    // The viewport leaves out the bar's width and a gap of 4: in a view 400 wide it ends at 380
    // and the bar starts at 384.
    SceneObject& viewport = fill(object, "Viewport", {0.0f, 0.0f}, {-kBarWidth - 4.0f, 0.0f});
    view.setViewport(&render::RectTransform::of(viewport));
    SceneObject* content = Engine::current().createObject("Content", &viewport);
    auto& contentRect = render::RectTransform::of(*content);
    // With the pivot in the top-left corner, the content's top stays put when its height changes.
    contentRect.setPivot({0.0f, 0.0f});
    content->addComponent<VerticalLayout>();
    view.setContent(&contentRect);
    // The bar is a child of the view rather than of the content, so it does not scroll along.
    view.setVerticalScrollbar(
        &scrollBar(&object, "Scrollbar", {area.w - kBarWidth, 0.0f, kBarWidth, area.h}));
    return view;
}

}  // namespace engine::ui
