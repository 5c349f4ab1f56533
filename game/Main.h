// The level-select screen's controller (scene "Main", object tagged "Main"): sets up one tile per
// level from the game manager's progress and, when the game manager reports a new or better star,
// blocks clicks while the tile shows its star and, for a newly passed level, the next tile opens
// with a pop. Works with LevelButton and GameManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/toolkit/InputCamera.h"

#include <vector>

class GameManager;
class LevelButton;

class Main : public engine::Component {
  public:
    // ---- scene settings ----
    engine::Ref<engine::toolkit::InputCamera> uiCamera;  // delivers the screen's clicks while enabled
    float growScale{1.0f};                               // scale of the pop of a newly opened tile
    float growTime{0.0f};                                // seconds of each half of that pop
    std::vector<engine::Ref<LevelButton>> levelButtons;  // element i is level i

    // Shows the star just recorded for a level; with openLevel the next level then opens.
    void AddStar(int level, bool openLevel);
    // Starts DoStarAdded on this controller.
    void StarAdded(int level, bool openLevel);
    // Opens the level after `level` with a pop (when asked and there is one), then lets clicks through.
    engine::Task DoStarAdded(int level, bool openLevel);

  protected:
    void onStart() override;

  private:
    void SetClicksEnabled(bool enabled);

    engine::Ref<GameManager> gameManager;
};
