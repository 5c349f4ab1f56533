// Player ids in file names, and moving unreadable files aside without overwriting earlier ones.
#include "platform/core/BixSaveCache.h"
#include "platform/core/PlatformFiles.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/CaseName.h"

namespace {

using platform_testing::PlatformTest;
using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Managers::PlatformFiles;

struct IdCase {
    std::string id;
    std::string fileNameId;
};

class FileNameIdTest : public ::testing::TestWithParam<IdCase> {};

// ASCII letters, digits, "-" and "_" stay, and other bytes become "%" with two uppercase hex
// digits. The percent sign is encoded too, so the id "%2F" gives "%252F" and can't share a file
// with the id "/", which gives "%2F". Encoding goes byte by byte, so the two UTF-8 bytes C3 B1
// become "%C3%B1".
TEST_P(FileNameIdTest, KeepsOrdinaryIdsAndEncodesEveryOtherByte) {
    EXPECT_EQ(PlatformFiles::FileNameId(GetParam().id), GetParam().fileNameId);
}

INSTANTIATE_TEST_SUITE_P(Ids, FileNameIdTest,
                         ::testing::Values(IdCase{"0", "0"}, IdCase{"1234", "1234"},
                                           IdCase{"ab-CD_9", "ab-CD_9"}, IdCase{"../x", "%2E%2E%2Fx"},
                                           IdCase{"a/b", "a%2Fb"}, IdCase{"a\\b", "a%5Cb"},
                                           IdCase{"%2F", "%252F"}, IdCase{"", ""},
                                           IdCase{"ni\xC3\xB1o", "ni%C3%B1o"},
                                           IdCase{"a b.db", "a%20b%2Edb"}),
                         [](const auto& testCase) { return testing_support::CaseName(testCase.param.id); });

class PlayerFilesTest : public PlatformTest {};

TEST_F(PlayerFilesTest, AnIdWithPathCharactersStaysInsideTheDataDirectory) {
    // The place "../x.db" would name when taken from the data directory.
    const std::filesystem::path outside = data.path().parent_path() / "x.db";
    // The player is set first because both files below are named after the current player, even
    // though the session saved is an empty one.
    BixApp::SetPlayerData(BixApp::PlayerData("../x", "Sneaky"));
    BixApp::SaveGameData("{}");
    BixSaveCache::SaveGameSession(BixApp::GameSessionData{});
    EXPECT_TRUE(exists("/gameSave_%2E%2E%2Fx.db"));
    EXPECT_TRUE(exists("/sessionsCache_%2E%2E%2Fx.db"));
    EXPECT_FALSE(std::filesystem::exists(outside));
}

// The first move takes "/cache.txt.unreadable". The second finds that name in use and adds "-2",
// so both contents survive. The source name is free again after each move, and each move logs one
// warning.
TEST_F(PlayerFilesTest, MovingAsideNeverReplacesAFileMovedAsideEarlier) {
    write("/cache.txt", "first");
    ASSERT_TRUE(PlatformFiles::MoveAside("/cache.txt", "test"));
    write("/cache.txt", "second");
    ASSERT_TRUE(PlatformFiles::MoveAside("/cache.txt", "test"));
    EXPECT_FALSE(exists("/cache.txt"));
    EXPECT_EQ(read("/cache.txt.unreadable"), "first");
    EXPECT_EQ(read("/cache.txt.unreadable-2"), "second");
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "moved aside"), 2);
}

}  // namespace
