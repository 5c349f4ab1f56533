// Hit-testing and delivering the pointer, the focus and the keys.
#include "engine/ui/PointerRouter.h"

#include "engine/core/Engine.h"
#include "engine/ui/InputDispatcher.h"

namespace engine::ui {
namespace {

// Turns the frame's pointer events, typed text and editing keys into calls on UI controls.
// process() handles the pointer events in order and the keyboard last, so a press that moves the
// focus decides who gets text from the same frame. Presses, moves and releases all pass through
// moveTo(), which updates the hover and sends drags to pressed_, the object remembered from an
// accepted press until the release. targetObjectAt() picks the object, then acceptingTargets()
// picks the controls on it.
bool hasPointerTargets(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (!component->isDestroyed() && dynamic_cast<PointerTarget*>(component.get())) {
            return true;
        }
    }
    return false;
}

// Keys are delivered in this order, not in the order pressed, when several go down in one frame.
constexpr Key kEditingKeys[] = {Key::Backspace, Key::LeftArrow, Key::RightArrow, Key::Return, Key::Escape};

}  // namespace

// anyState skips only the acceptsPointer() question; an inactive object or a disabled component is
// left out either way.
std::vector<PointerTarget*> PointerRouter::acceptingTargets(const SceneObject& object, bool anyState) {
    std::vector<PointerTarget*> targets;
    if (!object.activeInHierarchy() || object.isDestroyed()) {
        return targets;
    }
    for (const auto& component : object.components()) {
        auto* target = dynamic_cast<PointerTarget*>(component.get());
        if (target && component->isActiveAndEnabled() && (anyState || target->acceptsPointer())) {
            targets.push_back(target);
        }
    }
    return targets;
}

// Asks only whether targets exist, not whether they accept. A label without targets inside a
// button yields the button.
SceneObject* PointerRouter::targetObjectAt(render::Vec2 point) const {
    render::Drawable* hit = renderer_.hit(point);
    for (SceneObject* node = hit ? &hit->object() : nullptr; node; node = node->parent()) {
        if (hasPointerTargets(*node)) {
            return node;
        }
    }
    return nullptr;
}

void PointerRouter::process() {
    for (const input::PointerEvent& event : input_.pointerEvents()) {
        switch (event.action) {
            case input::PointerAction::Press:
                press(event.position);
                break;
            case input::PointerAction::Move:
                moveTo(event.position);
                break;
            case input::PointerAction::Release:
                release(event.position, event.source);
                break;
            case input::PointerAction::Scroll:
                scroll(event.position, event.scroll);
                break;
        }
    }
    deliverKeyboard();
}

void PointerRouter::press(render::Vec2 at) {
    moveTo(at);
    pressPosition_ = at;
    SceneObject* object = targetObjectAt(at);
    const auto targets = object ? acceptingTargets(*object) : std::vector<PointerTarget*>{};
    // A press moves the focus: to the control pressed when it wants it, else to nobody.
    if (InputDispatcher* dispatcher = InputDispatcher::current()) {
        Component* focus = nullptr;
        for (PointerTarget* target : targets) {
            if (target->wantsFocus()) {
                // The first target that wants the focus gets it. PointerTarget is no Component
                // itself, so this cross-cast gives null for a target that is not also one.
                focus = dynamic_cast<Component*>(target);
                break;
            }
        }
        dispatcher->setFocused(focus);
    }
    // A press that no target accepted clears pressed_, so no drag, release or click follows it.
    // Targets can only be non-empty when object is set.
    pressed_ = targets.empty() ? Ref<SceneObject>() : object->ref();
    const PointerInfo info{at, at, {}, 0.0f};
    for (PointerTarget* target : targets) {
        target->onPointerDown(info);
    }
}

// Press at (10, 10), then move to (14, 10): the drag has delta (4, 0) and pressPosition (10, 10).
// A release at (14, 10) then adds no drag, its delta being zero.
void PointerRouter::moveTo(render::Vec2 to) {
    const render::Vec2 delta = to - lastPosition_;
    lastPosition_ = to;
    hover(targetObjectAt(to));
    if (SceneObject* pressed = pressed_.get(); pressed && (delta.x != 0.0f || delta.y != 0.0f)) {
        const PointerInfo info{to, pressPosition_, delta, 0.0f};
        for (PointerTarget* target : acceptingTargets(*pressed)) {
            target->onPointerDrag(info);
        }
    }
}

void PointerRouter::release(render::Vec2 at, input::PointerSource source) {
    moveTo(at);
    if (source == input::PointerSource::Touch) {
        // A lifted finger is over nothing: what it touched is left before the release, so no hover
        // look stays behind.
        hover(nullptr);
    }
    SceneObject* pressed = pressed_.get();
    pressed_.reset();
    if (!pressed) {
        return;
    }
    const PointerInfo info{at, pressPosition_, {}, 0.0f};
    // Asks with anyState so that a control disabled during the press still gets its release.
    for (PointerTarget* target : acceptingTargets(*pressed, true)) {
        target->onPointerUp(info);
    }
    // Hit-tested again after the onPointerUp calls, so a click counts only if the object is still
    // under the pointer once they have run.
    if (targetObjectAt(at) != pressed) {
        return;
    }
    // A target may be disabled by another's click; ask again before each.
    for (PointerTarget* target : acceptingTargets(*pressed)) {
        target->onPointerClick(info);
    }
}

// Climbs past the nearest object with targets, unlike the other events, until some target reports
// the scroll as used.
void PointerRouter::scroll(render::Vec2 at, float amount) {
    render::Drawable* hit = renderer_.hit(at);
    const PointerInfo info{at, at, {}, amount};
    for (SceneObject* node = hit ? &hit->object() : nullptr; node; node = node->parent()) {
        for (PointerTarget* target : acceptingTargets(*node)) {
            if (target->onScroll(info)) {
                return;
            }
        }
    }
}

void PointerRouter::hover(SceneObject* object) {
    SceneObject* previous = hovered_.get();
    if (previous == object) {
        return;
    }
    hovered_ = object ? object->ref() : Ref<SceneObject>();
    if (previous) {
        for (PointerTarget* target : acceptingTargets(*previous, true)) {
            target->onPointerExit();
        }
    }
    if (object) {
        for (PointerTarget* target : acceptingTargets(*object)) {
            target->onPointerEnter();
        }
    }
}

void PointerRouter::deliverKeyboard() {
    InputDispatcher* dispatcher = InputDispatcher::current();
    auto* focused = dispatcher ? dynamic_cast<PointerTarget*>(dispatcher->focused()) : nullptr;
    if (!focused) {
        return;
    }
    // Text goes before keys: "ab" and Backspace in one frame leave "a" in an input field. The
    // focused control is looked up once, so keys after a Return in the list still reach it.
    if (!input_.typedText().empty()) {
        focused->onText(input_.typedText());
    }
    const Keyboard& keyboard = engine_.keyboard();
    for (Key key : kEditingKeys) {
        if (keyboard.pressedThisFrame(key)) {
            focused->onKey(key);
        }
    }
}

}  // namespace engine::ui
