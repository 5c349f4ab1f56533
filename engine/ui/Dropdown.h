// An engine UI drop-down: a list of option texts and the selected index (-1: none). A click opens
// the list below the control (as low as the screen allows when there is no room), drawn over
// everything else, rounded and shadowed, the selected option highlighted, long options wrapped
// onto more lines. With no options it opens only to show its empty notice, if it has one; a click
// on an option selects it and closes the list, a click anywhere else only closes it. Every change of
// the selected index is told to onValueChanged, whether from the list or from code
// (setValueWithoutNotify changes it silently; clearing the options resets it to -1 silently).
// The caption shows the selected option's text; with no selection it keeps whatever it was given,
// so that a localizing component on the caption can show a prompt and re-localize it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine::ui {

class Dropdown : public Selectable {
  public:
    // Depth of the open list, above the screen's widgets and fades.
    static constexpr int kListDepth = 1000;

    // Told the new index after each change.
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Appends options.
    void addOptions(const std::vector<std::string>& options);
    // Removes every option; the selection becomes -1 without a notification.
    void clearOptions();
    // The selected index, -1 for none.
    int value() const { return value_; }
    // Selects an index, clamped to -1 .. number of options - 1.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The Text that shows the selection.
    Text* captionText() const { return captionText_.get(); }
    void setCaptionText(Text* caption);
    // Shows the selected option's text in the caption (nothing changes with no selection).
    void refreshShownValue();

    // The notice the list shows as its only row while there are no options, with a picture before
    // it (empty text: the list does not open at all then).
    void setEmptyNotice(std::string text, std::string picture);
    const std::string& emptyNotice() const { return emptyText_; }

    // Opens and closes the list.
    void show();
    void hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // Picks option index from the open list (-1: closes it without choosing).
    void choose(int index);

    void onPointerClick(const PointerInfo& pointer) override;

  protected:
    void onDisable() override;
    void onDestroy() override { hide(); }

  private:
    std::vector<std::string> options_;
    int value_{-1};
    Ref<Text> captionText_;
    std::string emptyText_;
    std::string emptyPicture_;
    Ref<SceneObject> list_;
    Ref<SceneObject> shadow_;
    Ref<SceneObject> blocker_;
};

}  // namespace engine::ui
