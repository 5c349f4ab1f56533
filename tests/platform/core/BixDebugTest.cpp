// The debug overlay: the first maxLines lines kept, the Up Arrow toggle, and the line objects made
// from the line template under the view's content.
#include "engine/ui/Text.h"
#include "platform/core/BixDebug.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using platform_testing::BixDebug;
using platform_testing::PlatformTest;

using BixDebugTest = PlatformTest;

TEST_F(BixDebugTest, KeepsTheFirstMaxLinesLinesAndDropsEveryLaterOne) {
    BixDebug& overlay = placeOverlay();
    for (int i = 1; i <= 30; ++i) {
        BixDebug::Log("line " + std::to_string(i));
    }
    ASSERT_EQ(overlay.lines().size(), 25u);
    EXPECT_EQ(overlay.lines().front(), "line 1");
    EXPECT_EQ(overlay.lines().back(), "line 25");
}

TEST_F(BixDebugTest, StartsHiddenAndEachUpArrowReleaseFlipsTheView) {
    BixDebug& overlay = placeOverlay();
    engine::SceneObject* view = world.createObject("ScrollView");
    overlay.scrollView = view->ref();
    world.step(0.1f);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_FALSE(view->activeSelf());

    BixDebug::Log("<color=cyan>Application pause True</color>");  // added while hidden
    world.keyboard().press(engine::Key::UpArrow);
    world.step(0.1f);
    EXPECT_FALSE(overlay.isVisible());  // a press alone does nothing
    world.keyboard().release(engine::Key::UpArrow);
    world.step(0.1f);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(overlay.lines(), (std::vector<std::string>{"<color=cyan>Application pause True</color>"}));

    // Press and release both fall between two steps, so no frame sees the key held down; the
    // release alone must still flip the view.
    world.keyboard().press(engine::Key::UpArrow);
    world.keyboard().release(engine::Key::UpArrow);
    world.step(0.1f);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_FALSE(view->activeSelf());
}

// Log must not create an overlay on demand, and GetNewText returns null when there is none, so a
// caller has to check its result.
TEST_F(BixDebugTest, WithoutAPlacedOverlayLogWritesNothing) {
    BixDebug::Log("nobody sees this");
    EXPECT_FALSE(BixDebug::instance);
    EXPECT_EQ(BixDebug::GetNewText("x"), nullptr);
}

TEST_F(BixDebugTest, WithATemplateEachKeptLineBecomesATextObjectUnderTheContent) {
    world.registerTemplate("DebugLine",
                           [](engine::SceneObject& line) { line.addComponent<engine::ui::Text>(); });
    BixDebug& overlay = placeOverlay();
    overlay.deugTextPrefab = "DebugLine";
    // Lowered so that the third line is over the limit: it must get no object under the content
    // either.
    overlay.maxLines = 2;
    engine::SceneObject* content = world.createObject("Content");
    overlay.content = content->ref();

    BixDebug::Log("a");
    BixDebug::Log("b");
    BixDebug::Log("c");
    ASSERT_EQ(content->children().size(), 2u);
    EXPECT_EQ(content->children()[0]->getComponent<engine::ui::Text>()->text(), "a");
    EXPECT_EQ(content->children()[1]->getComponent<engine::ui::Text>()->text(), "b");
    // A line placed under the content must keep a scale of 1.
    EXPECT_EQ(content->children()[1]->localScale().x, 1.0f);
}

}  // namespace
