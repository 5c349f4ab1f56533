// The recommendations panel of the UI template: a card with three slots of recommended games, each
// a small card with the game's picture (a game-pad picture until it arrives) and its title under it,
// and a close button. The online list and the offline list of sibling apps have slots of their own
// in the same places (the online ones drawn on top), so that a press opens exactly one thing; the
// offline list also has its single centred slot "onlyOne".
#pragma once

#include "engine/core/SceneObject.h"
#include "platform/services/GameRecommendationsReceived.h"
#include "platform/ui/GameRecommendationsPanel.h"

namespace Vorsa::Framework::UI {

class GameRecommendationsPanelLayout {
  public:
    // Slots of each list.
    static constexpr int kSlots = 3;

    // Builds the panel under the template's canvas.
    static GameRecommendationsPanel& Build(engine::SceneObject& canvas);
    // Builds the recommendations object under the UI root (the online and the offline list) and
    // gives both lists the panel's slots.
    static Managers::GameRecommendationsReceived& BuildLists(engine::SceneObject& root,
                                                             const GameRecommendationsPanel& panel);
};

}  // namespace Vorsa::Framework::UI
