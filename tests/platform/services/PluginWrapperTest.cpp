// The offline recommendation list over a fake platform app bridge: which installed apps count as
// sibling apps, the layouts for none, one and several, the random order, and the launch on press.
#include "platform/services/PluginWrapper.h"

#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/platform/services/FakePlatformAppBridge.h"
#include "tests/platform/services/IconPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform_testing {
namespace {

using Vorsa::Framework::Managers::PlatformAppBridge;
using Vorsa::Framework::Managers::PluginWrapper;

// Drives PluginWrapper over a fake bridge: a test installs apps in the fake, calls
// GetRecommendationsOffline, then reads appData, downloadLink and the slots, or presses a button
// and reads which packages the fake recorded. The constructor wires three list slots and the
// separate single slot before the test body runs. The fake is the current bridge for the fixture's
// lifetime, and the destructor puts the earlier one back. Apps have to be installed before the
// first GetRecommendationsOffline, since later calls do not look again.
class PluginWrapperTest : public PlatformTest {
  protected:
    PluginWrapperTest() {
        previous = PlatformAppBridge::SetCurrent(bridge);
        engine::SceneObject* root = world.createObject("GameRecommendations");
        for (int i = 0; i < 3; ++i) {
            slots.push_back(makeSlot("Game" + std::to_string(i), root));
        }
        single = makeSlot("OnlyOne", root);
        wrapper = &root->addComponent<PluginWrapper>();
        // The slots are copied, but the copies refer to the same scene objects, so what the list
        // shows or hides can be read through the fixture's own slots.
        wrapper->game = slots;
        wrapper->onlyOne = single;
    }
    ~PluginWrapperTest() override { PlatformAppBridge::SetCurrent(previous); }

    PluginWrapper::Slot makeSlot(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* go = world.createObject(name, parent);
        engine::SceneObject* label = world.createObject("Name", go);
        engine::SceneObject* press = world.createObject("Button", go);
        // The picture goes on the button's own object, where the layout tests look it up through
        // button->object().
        press->addComponent<engine::ui::RawImage>();
        return {go->ref(), label->addComponent<engine::ui::Text>().ref<engine::ui::Text>(),
                press->addComponent<engine::ui::Button>().ref<engine::ui::Button>()};
    }

    // Installs sibling apps "Game 0".."Game n-1" with packages "mx.vorsa.game<i>".
    void installSiblings(int count) {
        // Label and package share the index, so one can be worked out from the other: "Game
        // 2".substr(5) is "2", which gives "mx.vorsa.game2".
        for (int i = 0; i < count; ++i) {
            bridge->install("Game " + std::to_string(i), "mx.vorsa.game" + std::to_string(i), icon);
        }
    }

    // Static, so that it can be passed to std::count_if as a plain function.
    static bool shown(const PluginWrapper::Slot& slot) { return slot.go->activeSelf(); }
    // The labels shown in the shown slots, in slot order.
    std::vector<std::string> shownLabels() const {
        std::vector<std::string> labels;
        for (const PluginWrapper::Slot& slot : slots) {
            if (shown(slot)) {
                labels.push_back(slot.name->text());
            }
        }
        return labels;
    }

    std::shared_ptr<FakePlatformAppBridge> bridge = std::make_shared<FakePlatformAppBridge>();
    std::shared_ptr<PlatformAppBridge> previous;
    std::string icon = PngBytes(4, 3, 200, 30, 40);
    std::vector<PluginWrapper::Slot> slots;
    PluginWrapper::Slot single;
    // Points at the component held by the root object, so it must not be used after that object is
    // destroyed.
    PluginWrapper* wrapper{nullptr};
};

// ---- which installed apps are sibling apps ----

struct SiblingCase {
    const char* name;
    const char* packageName;
    bool system;
    bool counts;
};

class SiblingAppTest : public PluginWrapperTest, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(SiblingAppTest, CountsOnlyTheMakersOtherUserApps) {
    const SiblingCase& c = GetParam();
    bridge->install("Some app", c.packageName, icon, c.system);

    wrapper->GetRecommendationsOffline();

    // The data counts as collected even when no app qualified; whether there is something to show
    // is the separate question asked on the next line.
    EXPECT_TRUE(wrapper->DataCollected());
    EXPECT_EQ(wrapper->AvailableRecommendationsOffline(), c.counts);
    ASSERT_EQ(wrapper->appData.size(), c.counts ? 1u : 0u);
    if (c.counts) {
        EXPECT_EQ(wrapper->appData[0].gameName, "Some app");
        EXPECT_EQ(wrapper->appData[0].paqName, c.packageName);
        ASSERT_TRUE(wrapper->appData[0].icon);
        EXPECT_EQ(wrapper->appData[0].icon->width(), 4);
        EXPECT_EQ(wrapper->appData[0].icon->height(), 3);
    }
}

// An app counts when "mx.vorsa" stands anywhere in its package, be it at the start, in the middle
// or at the end; "com.mxvorsa.game" lacks the dot between the two parts. The own package and the
// system app contain the mark as well, which shows that those two exclusions win over it.
INSTANTIATE_TEST_SUITE_P(Packages, SiblingAppTest,
                         ::testing::Values(SiblingCase{"MakersPrefix", "mx.vorsa.restas", false, true},
                                           SiblingCase{"MarkInTheMiddle", "com.x.mx.vorsa.y", false, true},
                                           SiblingCase{"MarkAtTheEnd", "org.games.mx.vorsa", false, true},
                                           SiblingCase{"OtherMaker", "org.other.game", false, false},
                                           SiblingCase{"MarkWithoutItsDot", "com.mxvorsa.game", false, false},
                                           SiblingCase{"OwnPackage", "com.x.mx.vorsa.sumas", false, false},
                                           SiblingCase{"SystemApp", "mx.vorsa.system.tool", true, false}),
                         [](const ::testing::TestParamInfo<SiblingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PluginWrapperTest, AppWithAnUnreadableIconIsLeftOutAndTheOthersKept) {
    // Two different failures: here the icon cannot be read at all, while the next app's bytes are
    // read but do not decode. Each must cost only its own app and log one error naming the
    // package.
    bridge->install("No icon", "mx.vorsa.noicon", std::nullopt);
    bridge->install("Not a picture", "mx.vorsa.text", std::string("not a picture"));
    bridge->install("Good", "mx.vorsa.good", icon);

    wrapper->GetRecommendationsOffline();

    ASSERT_EQ(wrapper->appData.size(), 1u);
    EXPECT_EQ(wrapper->appData[0].paqName, "mx.vorsa.good");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "mx.vorsa.noicon"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "mx.vorsa.text"), 1);
}

TEST_F(PluginWrapperTest, InstalledAppsAreLookedThroughOncePerRun) {
    installSiblings(2);
    wrapper->GetRecommendationsOffline();
    // This app would qualify as a sibling, so a list that stays at two shows that the later calls
    // reuse what the first one collected.
    bridge->install("Late", "mx.vorsa.late", icon);

    wrapper->GetRecommendationsOffline();
    wrapper->LoadRecommendationsOffline();

    EXPECT_EQ(bridge->lookThroughs, 1);
    EXPECT_EQ(wrapper->appData.size(), 2u);
}

// ---- layouts ----

struct LayoutCase {
    const char* name;
    int siblings;
    bool available;
    bool singleShown;
    // Counts the list slots only, not the single one, which is why one sibling expects 0 here.
    int slotsShown;
};

class OfflineLayoutTest : public PluginWrapperTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(OfflineLayoutTest, ShowsTheSingleSlotForOneAppAndTheSlotsForMore) {
    const LayoutCase& c = GetParam();
    installSiblings(c.siblings);
    // Slots left visible by the scene are hidden by every layout.
    for (const PluginWrapper::Slot& slot : slots) {
        slot.go->setActive(true);
    }

    wrapper->GetRecommendationsOffline();

    EXPECT_EQ(wrapper->AvailableRecommendationsOffline(), c.available);
    EXPECT_EQ(shown(single), c.singleShown);
    EXPECT_EQ(std::count_if(slots.begin(), slots.end(), shown), c.slotsShown);
    // There is one entry per list slot however many apps were found, so the size is 3 even without
    // siblings. A lone app uses entry 0.
    ASSERT_EQ(wrapper->downloadLink.size(), slots.size());
    if (c.singleShown) {
        EXPECT_EQ(single.name->text(), "Game 0");
        EXPECT_EQ(wrapper->downloadLink[0], "mx.vorsa.game0");
        auto* picture = single.button->object().getComponent<engine::ui::RawImage>();
        EXPECT_EQ(picture->texture(), wrapper->appData[0].icon);
    }
    // Each shown slot shows a different app, with its own icon and package.
    std::set<std::string> labels;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!shown(slots[i])) {
            continue;
        }
        const std::string label = slots[i].name->text();
        labels.insert(label);
        // The order is random, so the expected package is derived from the label in the slot:
        // "Game 4" in slot 0 requires downloadLink[0] to be "mx.vorsa.game4".
        EXPECT_EQ(wrapper->downloadLink[i], "mx.vorsa.game" + label.substr(5));
        EXPECT_TRUE(slots[i].button->object().getComponent<engine::ui::RawImage>()->texture());
    }
    // A set drops duplicates, so an app shown in two slots would leave fewer labels than visible
    // slots.
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(c.slotsShown));
}

// The counts lie around the three slots: none, one, fewer, exactly three and more. With five
// siblings three are shown and two are left out.
INSTANTIATE_TEST_SUITE_P(Siblings, OfflineLayoutTest,
                         ::testing::Values(LayoutCase{"None", 0, false, false, 0},
                                           LayoutCase{"One", 1, true, true, 0},
                                           LayoutCase{"FewerThanSlots", 2, true, false, 2},
                                           LayoutCase{"AsManyAsSlots", 3, true, false, 3},
                                           LayoutCase{"MoreThanSlots", 5, true, false, 3}),
                         [](const ::testing::TestParamInfo<LayoutCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PluginWrapperTest, EveryLayoutShowsEachAppOnceInAFreshOrder) {
    installSiblings(3);
    wrapper->GetRecommendationsOffline();

    std::set<std::vector<std::string>> orders;
    for (int layout = 0; layout < 40; ++layout) {
        wrapper->LoadRecommendationsOffline();
        std::vector<std::string> labels = shownLabels();
        ASSERT_EQ(labels.size(), 3u);
        // The order is stored before the labels are sorted; the sorted copy then only shows that
        // no app is missing or repeated.
        orders.insert(labels);
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(labels, (std::vector<std::string>{"Game 0", "Game 1", "Game 2"}));
    }
    // Forty shuffles of three apps reach every one of the six orders.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(PluginWrapperTest, ClearedAvailabilityIsRecomputedByTheNextLayout) {
    installSiblings(2);
    wrapper->GetRecommendationsOffline();
    ASSERT_TRUE(wrapper->AvailableRecommendationsOffline());

    wrapper->RecommendationsNotAvailable();
    EXPECT_FALSE(wrapper->AvailableRecommendationsOffline());
    // This call alone has to bring the availability back, without another
    // GetRecommendationsOffline.
    wrapper->LoadRecommendationsOffline();
    EXPECT_TRUE(wrapper->AvailableRecommendationsOffline());
}

// ---- launching ----

TEST_F(PluginWrapperTest, APressAfterManyLayoutsLaunchesTheShownAppOnce) {
    installSiblings(3);
    for (int layout = 0; layout < 6; ++layout) {
        wrapper->GetRecommendationsOffline();
    }
    // Read after the last layout and before the press, because every layout may put a different
    // app in slot 1.
    const std::string shownPackage = "mx.vorsa.game" + slots[1].name->text().substr(5);

    slots[1].button->onClick.emit();

    EXPECT_EQ(bridge->launched, (std::vector<std::string>{shownPackage}));
}

TEST_F(PluginWrapperTest, TheSingleSlotLaunchesItsAppOnce) {
    installSiblings(1);
    wrapper->GetRecommendationsOffline();
    // A second layout of the single slot, so that a press handler added twice would show up as two
    // launches.
    wrapper->LoadRecommendationsOffline();

    single.button->onClick.emit();

    EXPECT_EQ(bridge->launched, (std::vector<std::string>{"mx.vorsa.game0"}));
}

TEST_F(PluginWrapperTest, APressAfterTheListIsDestroyedLaunchesNothing) {
    // Slots that live outside the list's object outlive it.
    engine::SceneObject* panel = world.createObject("Panel");
    PluginWrapper::Slot first = makeSlot("First", panel);
    PluginWrapper::Slot second = makeSlot("Second", panel);
    engine::SceneObject* holder = world.createObject("Holder");
    auto& other = holder->addComponent<PluginWrapper>();
    other.game = {first, second};
    installSiblings(2);
    other.GetRecommendationsOffline();
    // The list goes with its holder, but the buttons under Panel live on. A handler left behind on
    // one of them would still reach the fake and appear in launched.
    world.destroy(holder);

    first.button->onClick.emit();

    EXPECT_TRUE(bridge->launched.empty());
}

TEST_F(PluginWrapperTest, WithAGuardTheAppStartsOnlyWhenTheGuardLetsItThrough) {
    std::vector<std::function<void()>> held;
    // Stores the launch instead of running it, so nothing may start until the test calls the
    // stored function itself.
    wrapper->beforeOpening = [&held](std::function<void()> launch) { held.push_back(std::move(launch)); };
    installSiblings(1);
    wrapper->GetRecommendationsOffline();

    wrapper->ShowApps(0);
    EXPECT_TRUE(bridge->launched.empty());
    ASSERT_EQ(held.size(), 1u);
    held.front()();

    EXPECT_EQ(bridge->launched, (std::vector<std::string>{"mx.vorsa.game0"}));
}

struct LaunchCase {
    const char* name;
    PlatformAppBridge::LaunchResult result;
    bool debug;
    bool errorsLogged;
};

class LaunchTest : public PluginWrapperTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, AFailedLaunchIsLoggedOnlyWhenDebugging) {
    const LaunchCase& c = GetParam();
    placeApp(c.debug);
    installSiblings(1);
    wrapper->GetRecommendationsOffline();
    // Set just before the launch, as the fake consults it only in Launch.
    bridge->launchResult = c.result;

    wrapper->ShowApps(0);

    // The fake records the package before it looks at the result, so an attempt that fails or
    // finds no intent is counted as well.
    EXPECT_EQ(bridge->launched.size(), 1u);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Error: java.lang.SecurityException: refused"),
              c.errorsLogged ? 1 : 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Error open the app"), c.errorsLogged ? 1 : 0);
}

// Only Failed is an error: NoLaunchIntent logs nothing even with debugging on. The last two cases
// differ in the debug flag alone, so the flag decides whether a failure is logged.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LaunchTest,
    ::testing::Values(LaunchCase{"Started", PlatformAppBridge::LaunchResult::Started, true, false},
                      LaunchCase{"NoLaunchIntent", PlatformAppBridge::LaunchResult::NoLaunchIntent, true,
                                 false},
                      LaunchCase{"FailedWhileDebugging", PlatformAppBridge::LaunchResult::Failed, true, true},
                      LaunchCase{"FailedQuietly", PlatformAppBridge::LaunchResult::Failed, false, false}),
    [](const ::testing::TestParamInfo<LaunchCase>& param) { return std::string(param.param.name); });

TEST_F(PluginWrapperTest, ASlotOutsideTheListLaunchesNothing) {
    installSiblings(3);
    wrapper->GetRecommendationsOffline();

    // Three slots allow the indexes 0 to 2; -1 and 3 are the nearest values outside on either
    // side.
    wrapper->ShowApps(-1);
    wrapper->ShowApps(3);

    EXPECT_TRUE(bridge->launched.empty());
}

}  // namespace
}  // namespace platform_testing
