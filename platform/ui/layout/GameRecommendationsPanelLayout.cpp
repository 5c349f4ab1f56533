// Placeholder layout of the panel: its card, title and the named objects the template wires.
#include "platform/ui/layout/GameRecommendationsPanelLayout.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Controls.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {

GameRecommendationsPanel& GameRecommendationsPanelLayout::Build(engine::SceneObject& canvas) {
    constexpr engine::render::Vec2 kCard{600.0f, 420.0f};
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "gameRecommendationsPanel", kCard);
    GameRecommendationsPanel& panel = object.addComponent<GameRecommendationsPanel>();
    engine::SceneObject& box = PanelLayout::container(object, "panelRecomendations", "", "LOGIN_PANEL");
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);
    PanelLayout::bindClick(close, panel, "Close");

    panel.panelRecomendations = box.ref();
    panel.showAudioCLip = engine::audio::AudioClip::named("PanelShow");
    panel.hideAudioClip = engine::audio::AudioClip::named("PanelHide");
    return panel;
}

}  // namespace Vorsa::Framework::UI
