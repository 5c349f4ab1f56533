// The active session off Android: kept in the platform's shared folder, private to the owner, read
// back by the next run of any game (whatever its own data folder), and an unwritable folder that
// costs the caller nothing but one log line.
#include "platform/services/DesktopPlatformAppBridge.h"

#include "platform/services/BixAppPluginBridge.h"
#include "tests/platform/core/PlatformTestFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace platform_testing {
namespace {

using Vorsa::Framework::Managers::BixAppPluginBridge;
using Vorsa::Framework::Managers::DesktopPlatformAppBridge;
using Vorsa::Framework::Managers::PlatformAppBridge;
using Vorsa::Framework::Managers::PlatformSettings;

// Runs the desktop bridge against real files in a temporary folder, partly through the static
// BixAppPluginBridge calls and partly on a bridge made in the test. The first tests write a
// session and read it back; later ones prepare the folder's mode, owner or contents beforehand and
// check what the bridge refuses and logs. The last group changes the setting and the environment
// to see which folder is chosen. The current bridge is a process-wide static, so the fixture swaps
// it in and puts the earlier one back.
constexpr const char* kSession =
    R"({"playerData":{"id":"17","username":"Ana Lucía","password":"","avatar":"3","edad":"6","status":"1"},)"
    R"("date_lastLogin":"2019-03-07 09:05:00"})";

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
  public:
    // The old value is copied into a string, because the pointer from getenv may not survive the
    // setenv below. A null value removes the variable, which is different from setting it to an
    // empty text.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty old_ means the variable did not exist, so it is removed again rather than left as
    // an empty one.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly in the middle of another scope.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Keeps the nine permission bits and drops the file type and special bits. A path that cannot be
// examined gives 0, which matches neither of the modes the tests expect.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 ? static_cast<unsigned>(facts.st_mode & 0777) : 0u;
}

class DesktopBridgeTest : public PlatformTest {
  protected:
    DesktopBridgeTest() {
        // Replaces the folder the base fixture chose with one outside the game's data directory,
        // so the tests can tell a session in the shared folder from one in the game's own.
        world.settings().set(PlatformSettings::kSharedDataDir, folder().string());
        previous = PlatformAppBridge::SetCurrent(std::make_shared<DesktopPlatformAppBridge>());
    }
    ~DesktopBridgeTest() override { PlatformAppBridge::SetCurrent(previous); }

    // Only the parent exists at first. The bridge has to create this folder itself unless a test
    // does it, which is what lets the mode check see the bridge's own choice.
    std::filesystem::path folder() const { return shared.path() / "bixapp"; }

    testing_support::TempDirectory shared;
    std::shared_ptr<PlatformAppBridge> previous;
};

TEST_F(DesktopBridgeTest, NothingWrittenReadsAsNoActiveSession) {
    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), "");
    // A missing session is the normal first state, so it must not be logged.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DesktopBridgeTest, TheNextRunOfAnotherGameReadsWhatWasWritten) {
    BixAppPluginBridge::SetLoggedUserInfo(kSession);

    // Another game: its own data folder, a new bridge, the same platform folder.
    testing_support::TempDirectory otherData;
    engine::Engine otherGame{engine::EngineConfig{otherData.path(), {}, 1}};
    Vorsa::Framework::Managers::RegisterPlatformSettings(otherGame.settings());
    otherGame.settings().set(PlatformSettings::kSharedDataDir, folder().string());
    // A new bridge has nothing in memory from the write, so the session can only come from the
    // file.
    PlatformAppBridge::SetCurrent(std::make_shared<DesktopPlatformAppBridge>());

    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), kSession);
    EXPECT_FALSE(std::filesystem::exists(otherData.path() / DesktopPlatformAppBridge::kActiveSessionFile));
    EXPECT_FALSE(std::filesystem::exists(data.path() / DesktopPlatformAppBridge::kActiveSessionFile));
}

TEST_F(DesktopBridgeTest, ALaterWriteReplacesTheSession) {
    // This text is not JSON and is accepted all the same: the bridge stores what it gets without
    // parsing it.
    BixAppPluginBridge::SetLoggedUserInfo("first");
    BixAppPluginBridge::SetLoggedUserInfo(kSession);

    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), kSession);
}

TEST_F(DesktopBridgeTest, TheSessionIsTheOwnersOnly) {
    BixAppPluginBridge::SetLoggedUserInfo(kSession);

    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(folder() / DesktopPlatformAppBridge::kActiveSessionFile), 0600u);
}

TEST_F(DesktopBridgeTest, ASessionFileOthersCouldReadBecomesTheOwnersOnlyWhenRewritten) {
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / DesktopPlatformAppBridge::kActiveSessionFile;
    // The file exists before the write and others may read it. A mode given when opening a file
    // applies only to newly created ones, so the bridge has to do more than that to end at 0600.
    std::ofstream(file) << "old";
    std::filesystem::permissions(file, std::filesystem::perms(0644));

    BixAppPluginBridge::SetLoggedUserInfo(kSession);

    EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(DesktopBridgeTest, AnUnwritableFolderLogsOneLineAndReadsAsNoSession) {
    // A regular file where the folder should be: neither the folder nor the session can be made.
    std::filesystem::create_directories(shared.path());
    {
        // The inner scope closes the file before the bridge runs.
        std::ofstream blocker(folder());
        blocker << "not a folder";
    }

    BixAppPluginBridge::SetLoggedUserInfo(kSession);

    // Counted before the read below, so the one line belongs to the write.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(BixAppPluginBridge::GetLoggedUserInfo(), "");
}

// ---- a shared folder others could tamper with ----

struct UnsafeFolderCase {
    const char* name;
    unsigned mode;
    bool otherOwner;
    bool refused;
};

class SharedFolderSafety : public DesktopBridgeTest,
                           public ::testing::WithParamInterface<UnsafeFolderCase> {};

TEST_P(SharedFolderSafety, AFolderOfAnotherUserOrThatOthersCanWriteIsRefusedWithOneLine) {
    const UnsafeFolderCase& c = GetParam();
    std::filesystem::create_directories(folder());
    const std::filesystem::path file = folder() / DesktopPlatformAppBridge::kActiveSessionFile;
    // The session is put in place before the folder's mode and owner change. The chmod that
    // follows ignores the umask, so the folder gets exactly the mode of the case.
    std::ofstream(file) << kSession;
    ::chmod(folder().c_str(), c.mode);
    // Only the case with another owner attempts the chown. It normally needs root, so for an
    // ordinary user that case is skipped, not failed.
    if (c.otherOwner && ::chown(folder().c_str(), 4242, 4242) != 0) {
        GTEST_SKIP() << "handing a folder to another user needs root";
    }
    DesktopPlatformAppBridge bridge;

    const std::optional<std::string> read = bridge.ReadActiveSession();
    EXPECT_EQ(read, c.refused ? std::nullopt : std::optional<std::string>(kSession));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Active session not read"), c.refused ? 1 : 0);
    EXPECT_EQ(bridge.WriteActiveSession("{}"), !c.refused);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Active session not written"), c.refused ? 1 : 0);
    // A refused folder costs one line for the read and one for the write, so two; an accepted one
    // is silent.
    EXPECT_EQ(log.lines().size(), c.refused ? 2u : 0u);
    // Reads the file directly, past the bridge, to show that a refused write left the old session
    // whole and an accepted one replaced it with {}.
    std::ifstream in(file);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, c.refused ? kSession : "{}");
}

// The write bits decide: 0755 gives others reading only and is accepted, while 0770 lets the group
// write and 0703 lets others write (3 is write plus search). The sticky bit in 01777 does not make
// up for the write bits. The last case has a faultless 0700 and is refused for its owner alone.
INSTANTIATE_TEST_SUITE_P(Folders, SharedFolderSafety,
                         ::testing::Values(UnsafeFolderCase{"OwnersOnly", 0700, false, false},
                                           UnsafeFolderCase{"OthersMayRead", 0755, false, false},
                                           UnsafeFolderCase{"GroupMayWrite", 0770, false, true},
                                           UnsafeFolderCase{"OthersMayWrite", 0703, false, true},
                                           UnsafeFolderCase{"EveryoneWithStickyBit", 01777, false, true},
                                           UnsafeFolderCase{"AnotherUsersPrivateFolder", 0700, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DesktopBridgeTest, ALinkAtTheSessionsNameIsNotReadThrough) {
    std::filesystem::create_directories(folder());
    const std::filesystem::path elsewhere = shared.path() / "someone-elses-session.json";
    // The file behind the link holds a proper session that could be read directly, so the link
    // itself is the only reason to refuse it.
    std::ofstream(elsewhere) << kSession;
    std::filesystem::create_symlink(elsewhere, folder() / DesktopPlatformAppBridge::kActiveSessionFile);
    DesktopPlatformAppBridge bridge;

    EXPECT_EQ(bridge.ReadActiveSession(), std::nullopt);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "symbolic link"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DesktopBridgeTest, NoSiblingAppsAreInstalled) {
    int visited = 0;
    // The listing reports success although no app is visited: having none is an answer, not a
    // failure.
    EXPECT_TRUE(PlatformAppBridge::Current().ForEachInstalledApp(
        [&visited](const PlatformAppBridge::InstalledApp&, const PlatformAppBridge::IconReader&) {
            ++visited;
        }));
    EXPECT_EQ(visited, 0);
    std::string error;
    EXPECT_EQ(PlatformAppBridge::Current().Launch("mx.vorsa.restas", error),
              PlatformAppBridge::LaunchResult::NoLaunchIntent);
}

// ---- where the shared folder is ----

struct FolderCase {
    const char* name;
    const char* setting;
    // Null means the variable is not set and "" that it is set but empty; the table needs both.
    const char* dataHome;
    const char* home;
    std::optional<std::string> expected;
};

class SharedFolderTest : public PlatformTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SharedFolderTest, SettingThenDataHomeThenHome) {
    const FolderCase& c = GetParam();
    world.settings().set(PlatformSettings::kSharedDataDir, c.setting);
    // Both variables are set in each case, so the result does not depend on the account running
    // the tests. They are restored when the test body ends.
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment home("HOME", c.home);

    const std::optional<std::filesystem::path> folder = DesktopPlatformAppBridge::SharedDataDirectory();

    // Stops the test when only one side has a folder, so the dereference of expected below is
    // reached only with a value.
    ASSERT_EQ(folder.has_value(), c.expected.has_value());
    if (folder) {
        EXPECT_EQ(folder->string(), *c.expected);
    }
}

// The setting is taken as it is, while the other two sources get a bixapp folder added: /data
// becomes /data/bixapp, and /home/ana becomes /home/ana/.local/share/bixapp. An empty
// XDG_DATA_HOME falls through to HOME like an unset one, and with no source left there is no
// folder.
INSTANTIATE_TEST_SUITE_P(
    Sources, SharedFolderTest,
    ::testing::Values(FolderCase{"Setting", "/srv/platform", "/data", "/home/ana", "/srv/platform"},
                      FolderCase{"DataHome", "", "/data", "/home/ana", "/data/bixapp"},
                      FolderCase{"Home", "", nullptr, "/home/ana", "/home/ana/.local/share/bixapp"},
                      FolderCase{"EmptyDataHomeIsUnset", "", "", "/home/ana",
                                 "/home/ana/.local/share/bixapp"},
                      FolderCase{"Nothing", "", nullptr, nullptr, std::nullopt}),
    [](const ::testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.name); });

TEST_F(DesktopBridgeTest, WithoutAnyFolderTheSessionIsNeitherReadNorWritten) {
    // Clears the folder the fixture had set; with both variables removed as well, no source
    // remains.
    world.settings().set(PlatformSettings::kSharedDataDir, "");
    ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", nullptr);
    DesktopPlatformAppBridge bridge;

    EXPECT_FALSE(bridge.WriteActiveSession(kSession));
    EXPECT_EQ(bridge.ReadActiveSession(), std::nullopt);
    // The write and the read each log their own error, which makes two.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no shared data folder"), 2);
}

}  // namespace
}  // namespace platform_testing
