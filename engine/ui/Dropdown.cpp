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
const render::Color kListInk = render::Color::fromBytes(0x1D, 0x2B, 0x53);
const render::Color kShadow = render::Color::fromBytes(0x1D, 0x2B, 0x53, 0x59);
// The list has the fields' rounded look (the same picture), inset rows and a soft shadow.
constexpr const char* kListPicture = "InputField";
constexpr float kListInset = 8.0f;
constexpr float kLabelLeft = 16.0f;
constexpr float kLabelRight = 12.0f;
constexpr float kShadowOffset = 6.0f;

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

void Dropdown::setEmptyNotice(std::string text, std::string picture) {
    emptyText_ = std::move(text);
    emptyPicture_ = std::move(picture);
}

void Dropdown::show() {
    if (isExpanded() || !isInteractable() || (options_.empty() && emptyText_.empty())) {
        return;
    }
    const bool empty = options_.empty();
    const std::vector<std::string> rows = empty ? std::vector<std::string>{emptyText_} : options_;
    Engine& engine = Engine::current();
    const render::Rect at = render::RectTransform::of(object()).screenRect();
    const Text* caption = captionText_.get();
    const int fontSize = caption ? caption->fontSize() : 28;
    // Rows are a finger high at least; an option too long for one line wraps onto more, so no text
    // runs past the list's edge.
    const float minimumRow = std::max(56.0f, static_cast<float>(fontSize) * 1.6f);
    const float labelWidth = at.w - 2.0f * kListInset - kLabelLeft - kLabelRight;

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

    SceneObject* shadow = engine.createObject("Dropdown Shadow");
    SceneObject* list = engine.createObject("Dropdown List");
    auto& frame = list->addComponent<Image>(kListPicture);
    frame.setSliced({28.0f, 28.0f, 28.0f, 28.0f});
    frame.setDepth(kListDepth);
    float y = kListInset;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SceneObject* row =
            engine.createObject(empty ? std::string("Empty Notice") : "Item " + std::to_string(i), list);
        auto& background = row->addComponent<Image>();
        // The chosen option keeps a warm highlight; the others are clear over the list's face.
        background.setColor(static_cast<int>(i) == value_ ? kSelectedRow : render::Color::clear());
        background.setDepth(kListDepth);
        // The notice is no choice: a touch on it closes the list like a touch anywhere else.
        row->addComponent<DropdownChoice>(*this, empty ? -1 : static_cast<int>(i));
        float iconRoom = 0.0f;
        if (empty && !emptyPicture_.empty()) {
            const float icon = minimumRow - 12.0f;
            SceneObject* picture = engine.createObject("Empty Icon", row);
            picture->setLocalPosition({kLabelLeft, 6.0f, 0.0f});
            auto& pictureRect = render::RectTransform::of(*picture);
            pictureRect.setPivot({0.0f, 0.0f});
            pictureRect.setSize({icon, icon});
            auto& image = picture->addComponent<Image>(emptyPicture_);
            image.setDepth(kListDepth);
            image.setRaycastTarget(false);
            iconRoom = icon + 12.0f;
        }

        SceneObject* label = engine.createObject("Item Label", row);
        auto& labelRect = render::RectTransform::of(*label);
        labelRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        labelRect.setOffsets({kLabelLeft + iconRoom, 0.0f}, {-kLabelRight, 0.0f});
        auto& text = label->addComponent<Text>(rows[i]);
        text.setFontSize(fontSize);
        text.setColor(kListInk);
        text.setAlignment(render::HorizontalAlign::Left, render::VerticalAlign::Middle);
        text.style().wrap = true;
        text.style().richText = false;
        text.setDepth(kListDepth);
        text.setRaycastTarget(false);

        const float rowHeight = std::max(minimumRow, text.preferredHeight(labelWidth - iconRoom) + 16.0f);
        row->setLocalPosition({kListInset, y, 0.0f});
        auto& rowRect = render::RectTransform::of(*row);
        rowRect.setPivot({0.0f, 0.0f});
        rowRect.setSize({at.w - 2.0f * kListInset, rowHeight});
        y += rowHeight;
    }
    const float listHeight = y + kListInset;
    // Downwards whenever the list fits below the control; otherwise as low as the screen allows, so
    // it covers as little as possible of what is above (the control's own title, say).
    const float screenHeight = static_cast<float>(render::kLogicalHeight);
    const float top =
        at.bottom() + listHeight <= screenHeight ? at.bottom() : std::max(0.0f, screenHeight - listHeight);
    list->setLocalPosition({at.x, top, 0.0f});
    auto& listRect = render::RectTransform::of(*list);
    listRect.setPivot({0.0f, 0.0f});
    listRect.setSize({at.w, listHeight});

    shadow->setLocalPosition({at.x + kShadowOffset, top + kShadowOffset, 0.0f});
    auto& shadowRect = render::RectTransform::of(*shadow);
    shadowRect.setPivot({0.0f, 0.0f});
    shadowRect.setSize({at.w, listHeight});
    auto& soft = shadow->addComponent<Image>(kListPicture);
    soft.setSliced({28.0f, 28.0f, 28.0f, 28.0f});
    soft.setColor(kShadow);
    soft.setDepth(kListDepth);
    soft.setRaycastTarget(false);
    shadow_ = shadow->ref();
    list_ = list->ref();
}

void Dropdown::hide() {
    Engine* engine = Engine::tryCurrent();
    if (!engine) {
        return;
    }
    engine->destroy(list_.get());
    engine->destroy(shadow_.get());
    engine->destroy(blocker_.get());
    list_.reset();
    shadow_.reset();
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
