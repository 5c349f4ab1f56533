// The look of a level tile: the open picture with the level number while its button takes clicks,
// the locked picture with the padlock while it does not. Follows the tile's toolkit button every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>

class LevelTileLook : public engine::Component {
  public:
    std::string openPicture{"LevelTileOpen"};
    std::string lockedPicture{"LevelTileLocked"};
    engine::Ref<engine::SceneObject> number;  // the level number, shown while open

  protected:
    void onUpdate() override;
};
