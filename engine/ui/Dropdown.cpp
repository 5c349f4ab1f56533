// Options, selection and the open list of drop-downs. The list and its blocker are root objects of
// the active scene, placed at the control's screen rectangle, so no parent's clip or scale cuts them.
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectTransform.h"
#include "engine/ui/DropdownChoice.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine::ui {
namespace {

const render::Color kSelectedRow = render::Color::fromBytes(0xFF, 0xE9, 0xB0);
const render::Color kListFrame = render::Color::fromBytes(0x1D, 0x2B, 0x53);

}  // namespace

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::clearOptions() {
    hide();
    options_.clear();
    value_ = -1;
}

void Dropdown::setValue(int index) {
    const int before = value_;
    setValueWithoutNotify(index);
    if (value_ != before) {
        onValueChanged.emit(value_);
    }
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = std::clamp(index, -1, static_cast<int>(options_.size()) - 1);
    refreshShownValue();
}

void Dropdown::setCaptionText(Text* caption) {
    captionText_ = caption ? caption->ref<Text>() : Ref<Text>();
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText_.get(); caption && value_ >= 0) {
        caption->setText(options_[static_cast<std::size_t>(value_)]);
    }
}

void Dropdown::show() {
    if (isExpanded() || !isInteractable()) {
        return;
    }
    Engine& engine = Engine::current();
    const render::Rect at = render::RectTransform::of(object()).screenRect();
    const Text* caption = captionText_.get();
    const int fontSize = caption ? caption->fontSize() : 28;
    const float rowHeight = std::max(at.h, static_cast<float>(fontSize) * 1.6f);
    const float listHeight = rowHeight * static_cast<float>(options_.size()) + 8.0f;
    const bool below = at.bottom() + listHeight <= static_cast<float>(render::kLogicalHeight);
    const float top = below ? at.bottom() : at.y - listHeight;

    SceneObject* blocker = engine.createObject("Dropdown Blocker");
    auto& blockerRect = render::RectTransform::of(*blocker);
    blockerRect.setPivot({0.0f, 0.0f});
    blockerRect.setSize(
        {static_cast<float>(render::kLogicalWidth), static_cast<float>(render::kLogicalHeight)});
    auto& shade = blocker->addComponent<Image>();
    shade.setColor(render::Color::clear());
    shade.setDepth(kListDepth);
    blocker->addComponent<DropdownChoice>(*this, -1);
    blocker_ = blocker->ref();

    SceneObject* list = engine.createObject("Dropdown List");
    list->setLocalPosition({at.x, top, 0.0f});
    auto& listRect = render::RectTransform::of(*list);
    listRect.setPivot({0.0f, 0.0f});
    listRect.setSize({at.w, listHeight});
    auto& frame = list->addComponent<Image>();
    frame.setColor(kListFrame);
    frame.setDepth(kListDepth);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        SceneObject* row = engine.createObject("Item " + std::to_string(i), list);
        row->setLocalPosition({4.0f, 4.0f + rowHeight * static_cast<float>(i), 0.0f});
        auto& rowRect = render::RectTransform::of(*row);
        rowRect.setPivot({0.0f, 0.0f});
        rowRect.setSize({at.w - 8.0f, rowHeight});
        auto& background = row->addComponent<Image>();
        background.setColor(static_cast<int>(i) == value_ ? kSelectedRow : render::Color::white());
        background.setDepth(kListDepth);
        row->addComponent<DropdownChoice>(*this, static_cast<int>(i));

        SceneObject* label = engine.createObject("Item Label", row);
        auto& labelRect = render::RectTransform::of(*label);
        labelRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        labelRect.setOffsets({16.0f, 0.0f}, {-8.0f, 0.0f});
        auto& text = label->addComponent<Text>(options_[i]);
        text.setFontSize(fontSize);
        text.setAlignment(render::HorizontalAlign::Left, render::VerticalAlign::Middle);
        text.style().wrap = false;
        text.style().richText = false;
        text.setDepth(kListDepth);
        text.setRaycastTarget(false);
    }
    list_ = list->ref();
}

void Dropdown::hide() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        return;
    }
    engine->destroy(list_.get());
    engine->destroy(blocker_.get());
    list_.reset();
    blocker_.reset();
}

void Dropdown::choose(int index) {
    hide();
    if (index >= 0 && index < static_cast<int>(options_.size())) {
        setValue(index);
    }
}

void Dropdown::onPointerClick(const PointerInfo&) {
    if (isExpanded()) {
        hide();
    } else {
        show();
    }
}

void Dropdown::onDisable() {
    hide();
    Selectable::onDisable();
}

}  // namespace engine::ui
