// The game's scenes. For now the title scene only shows the game's name; the screens of the game
// are added scene by scene.
#include "app/GameScenes.h"

#include "engine/core/Engine.h"

#include <optional>
#include <string>

namespace app {
namespace {

// A component that carries a caption, shown in the automation tree.
class Caption : public engine::Component {
  public:
    explicit Caption(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> displayText() const override { return text_; }

  private:
    std::string text_;
};

}  // namespace

void registerGameScenes(engine::Engine& engine) {
    engine.registerScene("Main", [](engine::Engine& world) {
        engine::SceneObject* title = world.createObject("Title");
        title->addComponent<Caption>("Sumas");
        title->setLocalPosition({640.0f, 200.0f, 0.0f});
    });
}

}  // namespace app
