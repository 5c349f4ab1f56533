// Layout of the recommendations panel and its slots.
#include "platform/ui/layout/GameRecommendationsPanelLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "platform/services/PluginWrapper.h"
#include "platform/ui/ButtonScale.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Builds the recommendations card in two passes that share nothing but object names. Build creates
// the panel, its hidden slots and the close button; BuildLists runs afterwards, looks the slots up
// again by name under the container the panel refers to, and hands references to the online and
// offline lists. The names "game1" to "game3", "app1" to "app3" and "onlyOne" must therefore match
// in both passes. The online and offline slots share positions, so the order of creation decides
// which is on top.
constexpr engine::render::Vec2 kCard{1040.0f, 470.0f};
constexpr engine::render::Vec2 kSlot{280.0f, 300.0f};
constexpr float kSlotTop = 100.0f;
constexpr float kSlotGap = 60.0f;

// The parts of one slot: its card, the picture (which is also the button) and the title.
struct SlotParts {
    // A null go means the slot was not found; BuildLists tests this member alone before it uses
    // the others.
    SceneObject* go{nullptr};
    ui::RawImage* picture{nullptr};
    ui::Button* button{nullptr};
    ui::Text* title{nullptr};
};

// Builds one hidden slot at x. The card and the placeholder refuse touches, so the picture is the
// part that takes the press. The title starts 8 below the picture, which ends at 20 + 174 = 194.
SlotParts slot(SceneObject& box, const std::string& name, float x) {
    SlotParts parts;
    SceneObject& card = ui::Controls::place(&box, name, {x, kSlotTop, kSlot.x, kSlot.y});
    card.addComponent<ui::Image>("RecommendationSlot").setRaycastTarget(false);
    ui::Controls::image(&card, "placeholder", {24.0f, 20.0f, 232.0f, 174.0f}, "RecommendationPlaceholder")
        .setRaycastTarget(false);
    // Has the same area as the placeholder and is created after it, so an arrived picture covers
    // the game pad exactly.
    SceneObject& picture = ui::Controls::place(&card, "picture", {24.0f, 20.0f, 232.0f, 174.0f});
    parts.picture = &picture.addComponent<ui::RawImage>();
    // Transparent until a picture has arrived, so the game pad shows through.
    parts.picture->setColor(engine::render::Color::clear());
    parts.button = &picture.addComponent<ui::Button>();
    picture.addComponent<ButtonScale>();
    // The empty key keeps a localizer off the title, so nothing competes with the game name that
    // is set later.
    parts.title = &PanelLayout::label(card, "title", {16.0f, 202.0f, kSlot.x - 32.0f, 76.0f}, "", "", 24);
    parts.title->setText("");
    card.setActive(false);
    parts.go = &card;
    return parts;
}

// Centres the row of slots in the card. With three slots the row is 3 * 280 + 2 * 60 = 960 wide,
// which leaves 40 at each side of the 1040 card, so the slots start at 40, 380 and 720.
float slotLeft(int i) {
    const float row = static_cast<float>(GameRecommendationsPanelLayout::kSlots) * kSlot.x +
                      static_cast<float>(GameRecommendationsPanelLayout::kSlots - 1) * kSlotGap;
    return (kCard.x - row) / 2.0f + static_cast<float>(i) * (kSlot.x + kSlotGap);
}

}  // namespace

GameRecommendationsPanel& GameRecommendationsPanelLayout::Build(SceneObject& canvas) {
    SceneObject& object = PanelLayout::panelObject(canvas, "gameRecommendationsPanel", kCard);
    auto& panel = object.addComponent<GameRecommendationsPanel>();
    SceneObject& box = PanelLayout::container(object, "panelRecomendations", "RECOMMENDATIONS_TITLE",
                                              PanelLayout::kLoginSheet);
    // The offline list's slots first, so that the online ones, in the same places, are drawn on top.
    for (int i = 0; i < kSlots; ++i) {
        slot(box, "app" + std::to_string(i + 1), slotLeft(i));
    }
    // The middle position: 380 + 280 / 2 = 520 is half the card's width, so a lone slot sits
    // centred.
    slot(box, "onlyOne", slotLeft(1));
    for (int i = 0; i < kSlots; ++i) {
        slot(box, "game" + std::to_string(i + 1), slotLeft(i));
    }
    auto& close = PanelLayout::closeButton(box, "closeButton", kCard);
    panel.panelRecomendations = box.ref();
    PanelLayout::bindClick(close, panel, "Close");
    // No main button, so Return does nothing here, while Escape acts as the close button.
    PanelLayout::finish(panel, nullptr, &close);
    return panel;
}

Managers::GameRecommendationsReceived& GameRecommendationsPanelLayout::BuildLists(
    SceneObject& root, const GameRecommendationsPanel& panel) {
    SceneObject* lists = engine::Engine::current().createObject("gameRecommendationsReceived", &root);
    auto& online = lists->addComponent<Managers::GameRecommendationsReceived>();
    auto& offline = lists->addComponent<Managers::PluginWrapper>();
    SceneObject* box = panel.panelRecomendations.get();
    // Finds a slot's parts by name, inactive ones included. The picture and title are looked up as
    // children of the card because every slot uses those same two names. If the container or one
    // of the parts is missing, the result stays empty.
    const auto partsOf = [box](const std::string& name) {
        SlotParts parts;
        SceneObject* card = box ? PanelLayout::findNamed(*box, name) : nullptr;
        SceneObject* picture = card ? card->findChild("picture") : nullptr;
        SceneObject* title = card ? card->findChild("title") : nullptr;
        if (card && picture && title) {
            parts = {card, picture->getComponent<ui::RawImage>(), picture->getComponent<ui::Button>(),
                     title->getComponent<ui::Text>()};
        }
        return parts;
    };
    // A slot that is not found is skipped rather than added empty, so the entries after it move up
    // by one index.
    for (int i = 0; i < kSlots; ++i) {
        if (const SlotParts parts = partsOf("game" + std::to_string(i + 1)); parts.go) {
            online.game.push_back({parts.go->ref(), parts.title->ref<ui::Text>(),
                                   parts.picture->ref<ui::RawImage>(), parts.button->ref<ui::Button>()});
        }
        if (const SlotParts parts = partsOf("app" + std::to_string(i + 1)); parts.go) {
            offline.game.push_back(
                {parts.go->ref(), parts.title->ref<ui::Text>(), parts.button->ref<ui::Button>()});
        }
    }
    // The offline list gets this slot's title and button, the online list just its object, so both
    // can reach the same card.
    if (const SlotParts parts = partsOf("onlyOne"); parts.go) {
        offline.onlyOne = {parts.go->ref(), parts.title->ref<ui::Text>(), parts.button->ref<ui::Button>()};
        online.onlyOne = parts.go->ref();
    }
    return online;
}

}  // namespace Vorsa::Framework::UI
