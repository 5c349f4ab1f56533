// The single-instance component: creation on first use, the double Init, duplicates, teardown and
// the quit rule, with their exact log lines.
#include "framework/utils/VorsaMonoSingleton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::LogLevel;

namespace Vorsa::Framework::Managers {

// Each test uses a type of its own, since the statics belong to the type.
template <int N>
class TestManager : public Utils::VorsaMonoSingleton<TestManager<N>> {
  public:
    // Counts the Init calls of this one instance, which is how the tests tell registering, looking
    // up and being a duplicate apart.
    int initCalls{0};
    void Init() override { ++initCalls; }
};

// A type that is not a template, so the object name expected below carries no template argument.
class BixComunications : public Utils::VorsaMonoSingleton<BixComunications> {
  public:
    int initCalls{0};
    void Init() override { ++initCalls; }
};

}  // namespace Vorsa::Framework::Managers

namespace {

using Vorsa::Framework::Managers::BixComunications;
using Vorsa::Framework::Managers::TestManager;

// The engine needs the data folder's path, so the folder is declared first. The log capture comes
// last and starts once the engine is up, so the tests that expect no lines look only at what the
// singleton logs.
class SingletonTest : public ::testing::Test {
  protected:
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    testing_support::LogCapture log;
};

TEST_F(SingletonTest, FirstUseCreatesANamedObjectAndInitRunsTwice) {
    BixComunications* created = BixComunications::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->object().name(), "Instance of Vorsa.Framework.Managers.BixComunications");
    // One Init comes from the component registering itself when it is added, as a placed one does,
    // and the other from the Instance() call that made it.
    EXPECT_EQ(created->initCalls, 2);
    EXPECT_EQ(BixComunications::Instance(), created);
    // With the instance registered, a further Instance() only returns it and does not run Init
    // again.
    EXPECT_EQ(created->initCalls, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, PlacedComponentRegistersItselfAndInitRunsOnce) {
    using Manager = TestManager<1>;
    auto& placed = world.createObject("Manager")->addComponent<Manager>();
    EXPECT_EQ(placed.initCalls, 1);
    // The placed component registered itself, so this call finds it without a search and the count
    // stays at 1.
    EXPECT_EQ(Manager::Instance(), &placed);
    EXPECT_EQ(placed.initCalls, 1);
}

TEST_F(SingletonTest, DuplicateStaysUnregisteredAndWithoutInit) {
    using Manager = TestManager<2>;
    auto& first = world.createObject("First")->addComponent<Manager>();
    auto& second = world.createObject("Second")->addComponent<Manager>();
    EXPECT_EQ(first.initCalls, 1);
    // The duplicate is still added and stays in the scene; it just never gets its Init and does
    // not displace the first.
    EXPECT_EQ(second.initCalls, 0);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, DestroyingTheDuplicateClearsTheRegistrationAndTheSurvivorIsFoundAgain) {
    using Manager = TestManager<3>;
    auto& first = world.createObject("First")->addComponent<Manager>();
    auto& second = world.createObject("Second")->addComponent<Manager>();
    // The destroyed component was never the registered one, yet its teardown empties the
    // registration that the type shares. The next Instance() has to search the scene and finds the
    // first, whose count goes from 1 to 2.
    world.destroy(&second.object());
    EXPECT_FALSE(Manager::instance);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.initCalls, 2);  // found in the scene, so Init runs again
}

TEST_F(SingletonTest, MoreThanOneActiveComponentWhenLookingUpIsAnErrorAndTheFirstIsUsedWithoutInit) {
    using Manager = TestManager<4>;
    auto& first = world.createObject("First")->addComponent<Manager>();
    auto& second = world.createObject("Second")->addComponent<Manager>();
    // Without this reset Instance() would return the registered first component and never search,
    // so the two active ones would go unnoticed.
    Manager::instance.reset();
    EXPECT_EQ(Manager::Instance(), &first);
    // The 1 dates from when the component was added. A lookup that finds several skips the Init
    // that a lookup finding just one would run.
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_EQ(second.initCalls, 0);
    EXPECT_EQ(log.count(LogLevel::Error,
                        "[Singleton Vorsa.Framework.Managers.TestManager<4>] Something went "
                        "wrong, more than 1 instance found!"),
              1);
}

TEST_F(SingletonTest, DestroyedInstanceCountsAsNoneAndTheNextUseCreatesAnother) {
    using Manager = TestManager<5>;
    Manager* created = Manager::Instance();
    world.destroy(&created->object());
    // The registration does not keep a destroyed component alive as an answer. The old pointer is
    // only compared from here on, not dereferenced.
    Manager* again = Manager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, created);
}

TEST_F(SingletonTest, AfterQuitEveryTypeReturnsNoneWithTheWarning) {
    using Registered = TestManager<6>;
    using NeverMade = TestManager<7>;
    // The result is not needed; the call only makes sure that this type has an instance before the
    // engine quits.
    Registered::Instance();
    world.quit();
    EXPECT_TRUE(Registered::applicationIsQuitting);
    EXPECT_EQ(Registered::Instance(), nullptr);
    EXPECT_EQ(Registered::Instance(), nullptr);
    // A type that never had an instance is refused too, so quitting also prevents a first
    // creation.
    EXPECT_EQ(NeverMade::Instance(), nullptr);
    // The warning is repeated for each call, two here, and names the type with its template
    // argument, which keeps the counts of the two types apart.
    EXPECT_EQ(log.count(LogLevel::Warning,
                        "[Singleton] Instance 'Vorsa.Framework.Managers.TestManager<6>' already "
                        "destroyed on application quit. Won't create again - returning null."),
              2);
    EXPECT_EQ(log.count(LogLevel::Warning, "TestManager<7>' already destroyed on application quit."), 1);
}

TEST_F(SingletonTest, AResetRegistrationLetsANewRunFindOrMakeTheInstanceAgain) {
    using Manager = TestManager<8>;
    Manager::Instance();
    world.quit();
    ASSERT_TRUE(Manager::applicationIsQuitting);

    // The registration and the quitting flag are statics and outlive an engine. Without this reset
    // the next run in the same process would get null from Instance().
    Manager::ResetRegistration();
    EXPECT_FALSE(Manager::applicationIsQuitting);
    EXPECT_EQ(Manager::instance.get(), nullptr);
    testing_support::TempDirectory nextData;
    engine::Engine next{engine::EngineConfig{nextData.path(), {}, 1}};
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    // Two Init calls, just as on a very first use: nothing of the earlier run is carried over.
    EXPECT_EQ(made->initCalls, 2);
}

}  // namespace
