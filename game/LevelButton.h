// A level tile of the level-select screen: open when its level can be played, with the level's best
// star as its icon once passed. A click asks the game manager to play the level. Shows a newly
// earned star with a glow that flares, shrinks and fades, and keeps its shadow in place when the
// tile pops. Works with Main, GameManager and the toolkit button on the same object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Vec3.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Sprite.h"

#include <cstdint>
#include <optional>
#include <string>

class GameManager;
class Main;

class LevelButton : public engine::Component {
  public:
    // ---- scene settings ----
    engine::Ref<engine::toolkit::Sprite> star;       // the glow that flares while a star is added
    engine::Ref<engine::toolkit::Sprite> checkmark;  // the star icon of a passed level
    float delay{0.0f};                               // seconds before and after the star animation
    float growScale{1.0f};                           // the glow grows from 0.01 to this scale...
    float growTime{0.0f};                            // ...in this many seconds
    float shrinkTime{0.0f};                          // seconds to shrink back to scale 1
    float fadeoutTime{0.0f};                         // seconds to fade the glow out
    engine::Ref<engine::SceneObject> shadow;         // the tile's shadow

    // Sets the tile up for level index from the game manager's progress.
    void Setup(int index);
    // Shows the best star's icon and glow sprites.
    void SetSpriteNames();
    // Starts DoAddStar on this tile.
    void AddStar(Main* main, bool openLevel);
    // Flares the glow, shows the star, fades the glow, then hands on to main's DoStarAdded.
    engine::Task DoAddStar(engine::Ref<Main> main, bool openLevel);

    // The level index and the icon shown, for the automation tree.
    std::optional<std::string> displayText() const override;

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    void OnClick();

    std::int32_t index{0};
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::SceneObject> starTransform;
    engine::Vec3 shadowPos;
    engine::Ref<engine::SceneObject> thisTransform;
    engine::Vec3 thisPos;
    bool ready{false};
};
