// Pieces shared by the form layouts (registration and password recovery): a step's picture with its
// heading under the title band, and typed bindings of control events to operations.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vorsa::Framework::UI {

class FormLayoutParts {
  public:
    // Side of the step's picture.
    static constexpr float kBadge = 96.0f;
    // Longest user name or password a field takes.
    static constexpr int kNameLimit = 64;

    // The step's picture at the card's left and a localized heading beside it; the heading is named
    // name (the alert rules find it by that name). The key is read from the recovery sheet unless
    // another sheet is given.
    static engine::ui::Text& Heading(engine::SceneObject& box, const std::string& name, float cardWidth,
                                     const std::string& badge, const std::string& key,
                                     const std::string& sheet = "");
    // Keeps a drop-down's caption inside its box (long options shrink their font a little and are cut
    // at the box's edge rather than running over the arrow) and showing the choice over the prompt.
    static void FitCaption(engine::ui::Dropdown& dropdown);

    // Calls a panel's operation with each value an event tells.
    template <class Panel, class Argument>
    static void Bind(engine::Event<Argument>& event, Panel& panel, void (Panel::*handler)(Argument)) {
        event.subscribe([receiver = panel.template ref<Panel>(), handler](Argument value) {
            if (Panel* target = receiver.get()) {
                (target->*handler)(value);
            }
        });
    }
    // Calls a panel's operation without argument each time an event tells a value.
    template <class Panel, class Argument>
    static void BindIgnoring(engine::Event<Argument>& event, Panel& panel, void (Panel::*handler)()) {
        event.subscribe([receiver = panel.template ref<Panel>(), handler](Argument) {
            if (Panel* target = receiver.get()) {
                (target->*handler)();
            }
        });
    }
};

}  // namespace Vorsa::Framework::UI
