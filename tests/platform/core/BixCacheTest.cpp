// The catalog cache: values kept across runs through "/cache.txt", replacement, and the files it
// cannot read.
#include "platform/core/BixCache.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::PlatformTest;
using Vorsa::Framework::Managers::BixCache;

// Values are set and read through static calls on a shared map, while a component ties that map to
// the file: adding it loads the file and destroying it writes the map back. The cases therefore
// prepare a file before adding the component, or destroy the component before reading the file.
class BixCacheTest : public PlatformTest {};

TEST_F(BixCacheTest, AValueSetBeforeTheComponentIsDestroyedIsThereInTheNextRun) {
    BixCache& cache = world.createObject("Cache")->addComponent<BixCache>();
    BixCache::SetString("Terms", R"({"s":400,"m":"ok","terms":"Las reglas"})");
    BixCache::SetString("PrivacyPolicy", "first");
    BixCache::SetString("PrivacyPolicy", "second");
    // Destroying the component is what saves the map. The expected text has its keys in sorted
    // order, although Terms was set first, and the quotes inside its value are escaped because the
    // value is stored as a text.
    world.destroy(&cache.object());
    EXPECT_EQ(read("/cache.txt"),
              R"({"PrivacyPolicy":"second","Terms":"{\"s\":400,\"m\":\"ok\",\"terms\":\"Las reglas\"}"})");

    // Clears the static state so that the values read next can come only from the file, which the
    // second engine finds through the same data path.
    BixApp::ResetRunState();
    engine::Engine nextRun{engine::EngineConfig{data.path(), {}, 1}};
    nextRun.createObject("Cache")->addComponent<BixCache>();
    EXPECT_EQ(BixCache::GetString("Terms", ""), R"({"s":400,"m":"ok","terms":"Las reglas"})");
    EXPECT_EQ(BixCache::GetString("PrivacyPolicy", ""), "second");
    EXPECT_EQ(BixCache::GetString("SecurityQuestion", "fallback"), "fallback");
}

TEST_F(BixCacheTest, AnEmptyObjectGivesAnEmptyMapWithoutError) {
    placeApp(/*debug=*/true);
    write("/cache.txt", "{}");
    world.createObject("Cache")->addComponent<BixCache>();
    EXPECT_EQ(BixCache::GetString("Terms", "none"), "none");
    EXPECT_EQ(log.count(LogLevel::Info, "Cache found!"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, ""), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, ""), 0);
}

TEST_F(BixCacheTest, WithoutAFileTheMapStartsEmptyAndSaysSoInDebugMode) {
    placeApp(/*debug=*/true);
    EXPECT_EQ(BixCache::GetString("Terms", ""), "");
    EXPECT_EQ(log.count(LogLevel::Info, "No cache found, creating a new one."), 1);
}

class UnreadableCacheFile : public BixCacheTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnreadableCacheFile, IsMovedAsideAndTheMapStartsEmpty) {
    write("/cache.txt", GetParam());
    BixCache& cache = world.createObject("Cache")->addComponent<BixCache>();
    EXPECT_EQ(BixCache::GetString("Terms", "none"), "none");
    // The unreadable text is kept unchanged under another name, so the save at the end writes a
    // fresh "{}" without destroying it.
    EXPECT_EQ(read("/cache.txt.unreadable"), GetParam());
    world.destroy(&cache.object());
    EXPECT_EQ(read("/cache.txt"), "{}");
}

// A cut-off object, an array, a bare number and an object with a repeated key: the last three show
// that being well-formed JSON is not enough.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableCacheFile,
                         ::testing::Values("{\"Terms\":", "[\"Terms\"]", "42",
                                           "{\"Terms\":\"a\",\"Terms\":\"b\"}"),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param); });

TEST_F(BixCacheTest, ValuesThatAreNotTextsAreKeptAsTheirJson) {
    write("/cache.txt", R"({"Terms":"t","Count":3,"Nested":{"a":[1]}})");
    // The number 3 comes back as the text "3", and the nested object as its compact JSON.
    EXPECT_EQ(BixCache::GetString("Count", ""), "3");
    EXPECT_EQ(BixCache::GetString("Nested", ""), R"({"a":[1]})");
}

TEST_F(BixCacheTest, WithoutAComponentTheMapWorksButIsNotSaved) {
    // The map is static and needs no component, but without one nothing writes it to disk.
    BixCache::SetString("Terms", "t");
    EXPECT_EQ(BixCache::GetString("Terms", ""), "t");
    EXPECT_FALSE(exists("/cache.txt"));
}

TEST_F(BixCacheTest, InitLoadsTheFileAgainReplacingTheMap) {
    write("/cache.txt", R"({"Terms":"from file"})");
    BixCache& cache = world.createObject("Cache")->addComponent<BixCache>();
    BixCache::SetString("Terms", "changed");
    // Loading replaces the map and does not merge into it, so the unsaved "changed" is lost.
    cache.Init();
    EXPECT_EQ(BixCache::GetString("Terms", ""), "from file");
}

}  // namespace
