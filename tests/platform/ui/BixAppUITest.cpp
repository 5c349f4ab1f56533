// The UI root: its set-up (the access icon hidden, a UI input dispatcher found or made and kept
// across loads, or the warning when it must not make one), the access icon's spin and the dimmer's
// fades.
#include "engine/ui/InputDispatcher.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::BixAppUI;
using panels_testing::PanelsTest;

class BixAppUITest : public PanelsTest {};

TEST_F(BixAppUITest, SetUpHidesTheAccessIconAndMakesADispatcherKeptAcrossLoads) {
    EXPECT_FALSE(ui->accessIcon->activeSelf());
    engine::ui::InputDispatcher* dispatcher = ui->EventSystem();
    ASSERT_NE(dispatcher, nullptr);
    world.registerScene("Other", [](engine::Engine&) {});
    world.loadScene("Other");
    frames(1);
    // The same pointer after the load shows that the dispatcher was neither destroyed with the old
    // scene nor replaced by a new one.
    EXPECT_EQ(engine::ui::InputDispatcher::current(), dispatcher);
}

TEST_F(BixAppUITest, TheAccessIconSpinsAHundredDegreesASecondShownOrNot) {
    const float before = ui->accessIcon->localRotation();
    frames(4, 0.25f);
    // Four frames of 0.25 s make one second, so 100 degrees, all turned while the icon was hidden.
    EXPECT_FLOAT_EQ(ui->accessIcon->localRotation() - before, 100.0f);
    ui->SetAccessIconEnabled(true);
    EXPECT_TRUE(ui->accessIcon->activeSelf());
    frames(2, 0.25f);
    // Measured from the same start: half a second more adds 50 degrees to the first 100.
    EXPECT_FLOAT_EQ(ui->accessIcon->localRotation() - before, 150.0f);
}

TEST_F(BixAppUITest, TheDimmerFadesInToThreeQuartersAndOutToHidden) {
    engine::ui::Image& dimmer = *ui->backdroundDimmer.get();
    ui->EnableBackgroundDimmer();
    EXPECT_TRUE(dimmer.object().activeSelf());
    EXPECT_EQ(dimmer.color().a, 0.0f);
    frames(1, 0.25f);
    // The fade covers 0.75 in half a second, so a frame of 0.25 s adds 0.375.
    EXPECT_FLOAT_EQ(dimmer.color().a, 0.375f);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(dimmer.color().a, 0.75f);
    frames(2, 0.25f);
    EXPECT_TRUE(dimmer.object().activeSelf());
    ui->DisableBackgroundDimmer();
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(dimmer.color().a, 0.375f);
    frames(1, 0.25f);
    // Two frames bring the alpha down, but the object is switched off only in the frame after, so
    // it must still be active here.
    EXPECT_TRUE(dimmer.object().activeSelf());
    frames(1, 0.25f);
    EXPECT_FALSE(dimmer.object().activeSelf());
}

// Builds on the plain platform fixture, since these tests create the UI root themselves under
// different starting conditions.
class BixAppUISetUpTest : public platform_testing::PlatformTest {};

TEST_F(BixAppUISetUpTest, UsesTheScenesOwnDispatcher) {
    auto& own = world.createObject("Dispatcher")->addComponent<engine::ui::InputDispatcher>();
    BixAppUI& root = world.createObject("UI")->addComponent<BixAppUI>();
    EXPECT_EQ(root.EventSystem(), &own);
    // A count of one shows that the root took the scene's dispatcher without adding another beside
    // it.
    EXPECT_EQ(world.findObjectsOfType<engine::ui::InputDispatcher>().size(), 1u);
}

TEST_F(BixAppUISetUpTest, WithoutItsEventSystemItOnlyWarns) {
    engine::SceneObject* object = world.createObject("UI");
    // The object is inactive while the component is added, so set-up waits for setActive(true) and
    // sees the flag changed below.
    object->setActive(false);
    BixAppUI& root = object->addComponent<BixAppUI>();
    root.activeEventSystem = false;
    object->setActive(true);
    EXPECT_EQ(root.EventSystem(), nullptr);
    EXPECT_TRUE(world.findObjectsOfType<engine::ui::InputDispatcher>().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Warning,
                        "Bixapp Event system disabled, be sure that scenes in the game has event system for "
                        "correct functionality"),
              1);
}

}  // namespace
