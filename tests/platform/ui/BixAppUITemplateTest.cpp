// The stored UI template placed the plain way, at the top of a game's first scene: it stays the UI
// root across the game's scene loads, and its panels still show in the next scene.
#include "tests/platform/ui/PanelsFixture.h"

#include <gtest/gtest.h>

namespace {

using panels_testing::BixAppUI;
using panels_testing::PanelsTest;

TEST_F(PanelsTest, TheRootPlacedAtTheTopOfTheSceneOutlivesASceneLoad) {
    world.registerScene("Game", [](engine::Engine&) {});
    frames(2);
    const engine::Ref<BixAppUI> kept = ui->ref<BixAppUI>();
    world.loadScene("Game");
    ASSERT_TRUE(kept) << "the UI root went with the scene it was placed in";
    frames(2);
    ASSERT_EQ(world.activeSceneName(), "Game");
    EXPECT_EQ(BixAppUI::Instance(), ui);
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    EXPECT_TRUE(shown(ui->loginPanel->object()));
    EXPECT_FALSE(log.contains("is not kept across scene loads"));
}

}  // namespace
