// A number tile of a level template: shows its digit, is on (counted in the running total) or off,
// and tells the play-screen controller about each click. Its look follows the controller's tile
// colours through the toolkit button on the same object, and a mark shows on it while it is on. Registers
// with the PlayManager of the object tagged "PlayManager" when it first becomes active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Label.h"

#include <cstdint>
#include <optional>
#include <string>

class PlayManager;

class NumberButton : public engine::Component {
  public:
    // ---- scene settings ----
    engine::Ref<engine::toolkit::Label> label;  // shows the tile's digit
    engine::Ref<engine::SceneObject> onMark;    // shown while the tile is on, so on differs by shape too

    // Stores the digit and shows it.
    void SetDigit(int digit);
    // Forgets the digit and shows none (a board without a puzzle).
    void ClearDigit();
    // Turns the tile on or off and shows the matching colours and mark at once.
    void SetActive(bool v);
    // Stops the tile taking clicks.
    void Block();

    // The tile's button, or nullptr before the tile has started.
    engine::toolkit::Button* Button() const { return button.get(); }
    // The digit shown; 0 before the first puzzle.
    std::int32_t Digit() const { return digit; }
    // True while the tile is on, counted in the total.
    bool IsActive() const { return isActive; }

    // The digit and whether the tile is on, for the automation tree.
    std::optional<std::string> displayText() const override;

  protected:
    void onStart() override;

  private:
    void OnClick();

    engine::Ref<engine::toolkit::Button> button;
    engine::Ref<PlayManager> playManager;
    bool isActive{false};
    std::int32_t digit{0};
};
