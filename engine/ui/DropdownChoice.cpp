// Clicks on an open drop-down list.
#include "engine/ui/DropdownChoice.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

// Passes clicks to the owning drop-down and tints an option while the pointer is over it; index -1
// closes the list without choosing and never gets a tint.
const render::Color kHovered = render::Color::fromBytes(0xD8, 0xEA, 0xFF);

}  // namespace

DropdownChoice::DropdownChoice(Dropdown& owner, int index) : owner_(owner.ref<Dropdown>()), index_(index) {}

void DropdownChoice::onPointerClick(const PointerInfo&) {
    if (Dropdown* owner = owner_.get()) {
        // This destroys the list and its blocker, one of which holds this object, so nothing here
        // is used afterwards.
        owner->choose(index_);
    }
}

void DropdownChoice::onPointerEnter() {
    if (auto* image = object().getComponent<Image>(); image && index_ >= 0) {
        image->setTint(kHovered);
    }
}

void DropdownChoice::onPointerExit() {
    if (auto* image = object().getComponent<Image>(); image && index_ >= 0) {
        image->setTint(render::Color::white());
    }
}

}  // namespace engine::ui
