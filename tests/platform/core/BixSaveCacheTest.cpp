// The session cache on the device: the size cap, the claim of the default player's sessions, the
// report and what it removes, unreadable files and failed writes.
#include "engine/storage/Storage.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixSaveCache.h"
#include "platform/core/SessionsCacheText.h"
#include "tests/platform/core/PlatformTestFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestHttpServer.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Managers::FileSnapshotWriter;
using Vorsa::Framework::Managers::SessionsCacheText;
using Vorsa::Framework::Utils::VorsaSerialization;

// 10 * 1024 * 1024 bytes, compared with the UTF-16 size of the cache's JSON. At two bytes a unit
// that is 5242880 UTF-16 units, whatever the length of the file in bytes.
constexpr std::int64_t kCap = 10485760;

// The label goes into game_info[0], where labelsOf finds it, and the padding into game_info[2]. A
// padding character adds one byte to the file but two to the size measured against the cap. The
// player is "0", the default one, so that a claim has an id to change.
BixApp::GameSessionData session(const std::string& label, std::size_t padding = 0) {
    BixApp::GameSessionData s;
    s.player_id = "0";
    s.game_id = 12;
    // Non-ASCII text, so that the size is the UTF-16 one, not the byte count.
    s.game_info = {label, "ni\xC3\xB1o \xF0\x9F\x98\x80", std::string(padding, 'x')};
    s.date_start = "2019-03-07 09:05:00";
    s.date_end = "2019-03-07 09:35:00";
    return s;
}

std::vector<std::string> labelsOf(const std::vector<BixApp::GameSessionData>& sessions) {
    std::vector<std::string> labels;
    labels.reserve(sessions.size());
    for (const auto& s : sessions) {
        // A session read from a file may have no game_info; it gets an empty label, which keeps
        // the positions of the others.
        labels.push_back(s.game_info.empty() ? "" : s.game_info[0]);
    }
    return labels;
}

using testing_support::FileSizeLimit;

class BixSaveCacheTest : public PlatformTest {
  protected:
    // Gives no sessions both for a missing file and for one that cannot be read as the record, so
    // a test that must tell these apart also checks exists or the text itself.
    std::vector<BixApp::GameSessionData> fileSessions(const std::string& name) {
        const auto text = read(name);
        if (!text) {
            return {};
        }
        auto result = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(*text);
        return result.record() ? result.record()->game_sessions : std::vector<BixApp::GameSessionData>{};
    }
    // Puts the file in place without going through BixSaveCache. The tests call it before they
    // first ask for that player's sessions, so that the load finds it.
    void writeCache(const std::string& name, const std::vector<BixApp::GameSessionData>& sessions) {
        write(name, VorsaSerialization::ToJson(BixApp::ReportSessionsData{sessions}));
    }
    // Answers connection tests with a page and reports with the given answer.
    void answerReportsWith(const std::string& reportAnswer) {
        // The answer is captured by value because the responder is used after this method has
        // returned. A second call replaces the answer for later reports.
        web->setResponder(
            [reportAnswer](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
                if (request.url().find("/game/reportsessions") != std::string::npos) {
                    return FakeWebClient::Answer{200, reportAnswer, {}};
                }
                return FakeWebClient::Answer{200, "<html></html>", {}};
            });
    }
    // The sessions carried by the report request at position index.
    std::vector<BixApp::GameSessionData> reported(std::size_t index) {
        // The index counts all requests, connection tests included. With one test in front of each
        // report, the first report is at 1 and the second at 3. The sessions are the value of the
        // first form field.
        const auto fields = testing_support::TestHttpServer::decodeForm(web->sent().at(index)->body());
        auto result = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(fields.at(0).second);
        return result.record() ? result.record()->game_sessions : std::vector<BixApp::GameSessionData>{};
    }
    int reportsSent() {
        int count = 0;
        for (const auto& request : web->sent()) {
            // sent() also holds the connection tests, so the reports are told apart by their
            // address.
            count += request->url().find("/game/reportsessions") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

// ---- the cap ----

TEST_F(BixSaveCacheTest, ACacheOfExactlyTheCapIsKeptWholeAndOneSessionMoreDropsFromTheFront) {
    // Debug mode, since this test counts the lines logged about the size of the cache.
    placeApp(/*debug=*/true);
    const BixApp::GameSessionData added = session("added");
    // Nine old sessions of about a megabyte, the first padded so that the cache with "added" is
    // exactly at the cap.
    std::vector<BixApp::GameSessionData> old;
    old.reserve(9);
    for (int i = 0; i < 9; ++i) {
        // 550000 characters are 1100000 bytes in UTF-16, so nine sessions take about 9.9 million.
        // That leaves a little under 586000 bytes below the cap, which go to the first session
        // further down.
        old.push_back(session("old" + std::to_string(i), 550000));
    }
    // A copy that serves just for measuring: the size has to include "added", while the file must
    // hold the old sessions alone.
    std::vector<BixApp::GameSessionData> withAdded = old;
    withAdded.push_back(added);
    const std::int64_t size =
        SessionsCacheText::Utf16Bytes(VorsaSerialization::ToJson(BixApp::ReportSessionsData{withAdded}));
    // Above the cap the difference below would be negative, and its conversion to size_t would ask
    // for an enormous text.
    ASSERT_LT(size, kCap);
    // An 'x' needs no escape in JSON and takes two UTF-16 bytes, so half of the missing bytes as
    // characters brings the text to the cap exactly.
    old[0].game_info[2].append(static_cast<std::size_t>((kCap - size) / 2), 'x');
    writeCache("/sessionsCache_0.db", old);

    BixSaveCache::SaveGameSession(added);
    const std::string atCap = *read("/sessionsCache_0.db");
    // A cache equal to the cap is still allowed; a comparison that counted it as too large would
    // drop old0 and fail here.
    EXPECT_EQ(SessionsCacheText::Utf16Bytes(atCap), kCap);
    EXPECT_EQ(BixSaveCache::sessionsCache().game_sessions.size(), 10u);
    EXPECT_EQ(log.count(LogLevel::Info, "Cache size reduced"), 0);

    // The new session takes a little over 2000000 bytes. Since the cache is exactly full, old0
    // with about 1.7 million is not enough to make room, but old0 and old1 together, with about
    // 2.8 million, are.
    BixSaveCache::SaveGameSession(session("one more", 1000000));  // more than old0, less than old0 + old1
    const auto kept = fileSessions("/sessionsCache_0.db");
    EXPECT_EQ(labelsOf(kept), (std::vector<std::string>{"old2", "old3", "old4", "old5", "old6", "old7",
                                                        "old8", "added", "one more"}));
    // The memory has to drop the same sessions as the file, or the next write would bring the
    // dropped ones back.
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions), labelsOf(kept));
    EXPECT_LE(SessionsCacheText::Utf16Bytes(*read("/sessionsCache_0.db")), kCap);
    // One line for each session removed, here old0 and old1, and not one for the whole reduction.
    EXPECT_EQ(
        log.count(LogLevel::Info, "Cache size reduced by removing oldest game session, current size is :"),
        2);
    EXPECT_EQ(log.count(LogLevel::Info, " MB."), 2);
}

TEST_F(BixSaveCacheTest, ASessionLargerThanTheCapLeavesTheCacheEmpty) {
    BixSaveCache::SaveGameSession(session("small"));
    // kCap / 2 characters already take 10485760 bytes before the rest of the JSON is counted, so
    // no removal of older sessions can make this one fit. Dropping from the front goes on until
    // the new session is gone too, and the file is written with an empty list rather than deleted.
    BixSaveCache::SaveGameSession(session("huge", static_cast<std::size_t>(kCap / 2)));
    EXPECT_EQ(read("/sessionsCache_0.db"), R"({"game_sessions":[]})");
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
}

// ---- loading ----

TEST_F(BixSaveCacheTest, LoadingLogsWhatWasFoundInDebugMode) {
    placeApp(/*debug=*/true);
    writeCache("/sessionsCache_0.db", {session("a"), session("b")});
    // Asking for the sessions is what loads them, so the log line is checked after this call.
    EXPECT_EQ(BixSaveCache::sessionsCache().game_sessions.size(), 2u);
    EXPECT_EQ(log.count(LogLevel::Info, "Sessions cache found with: 2 sessions"), 1);
    // The file name carries the player's id, so from here on the cache belongs to
    // /sessionsCache_7.db, which does not exist.
    BixApp::SetPlayerData(BixApp::PlayerData("7", "Luis"));
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());  // another player's cache
    EXPECT_EQ(log.count(LogLevel::Info, "No cache found, creating a new one."), 1);
}

TEST_F(BixSaveCacheTest, AnEmptyCacheFileGivesAnEmptyCacheAndStaysWhereItIs) {
    write("/sessionsCache_0.db", "");
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
    // An empty file counts as a cache without sessions and not as a damaged one, unlike the texts
    // given to UnreadableFiles.
    EXPECT_FALSE(exists("/sessionsCache_0.db.unreadable"));
}

struct UnreadableCase {
    std::string file;
    std::string text;
};

// The fixture already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class UnreadableFiles : public BixSaveCacheTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFiles, AreMovedAsideBeforeTheEmptyStateReplacesThem) {
    placeApp(/*debug=*/true);
    const std::string& file = GetParam().file;
    write(file, GetParam().text);
    // Both branches load first, which finds the bad file, and then save, which would overwrite it
    // if it had not been moved out of the way.
    if (file == "/gameSave_0.db") {
        EXPECT_FALSE(BixSaveCache::gameSaveData());
        BixApp::SaveGameData("new");
    } else {
        EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
        BixSaveCache::SaveGameSession(session("new"));
    }
    // The moved file keeps its text byte for byte, so nothing of what could not be read is lost.
    EXPECT_EQ(read(file + ".unreadable"), GetParam().text);
    EXPECT_TRUE(exists(file));
    // Just one warning, although a load and a save both went through the same file.
    EXPECT_EQ(log.count(LogLevel::Warning, "moved aside"), 1);
    EXPECT_GE(log.count(LogLevel::Error, ""), 1);  // the parse error, in debug mode
}

// One bad part refuses the whole file: the 7 in the list also sends the session before it aside,
// and a repeated key is refused even when both values are the same. The cases range from text that
// is no JSON, through JSON of the wrong kind, to a member with the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFiles,
    ::testing::Values(UnreadableCase{"/sessionsCache_0.db", "{\"game_sessions\":[{\"player"},
                      UnreadableCase{"/sessionsCache_0.db", "[1,2,3]"},
                      UnreadableCase{"/gameSave_0.db", "not json at all"},
                      UnreadableCase{"/gameSave_0.db", "\"a text\""},
                      // Files that parse but are not their record.
                      UnreadableCase{"/sessionsCache_0.db", R"({"game_sessions":{}})"},
                      UnreadableCase{"/sessionsCache_0.db", R"({"game_sessions":[{"player_id":"0"},7]})"},
                      UnreadableCase{"/sessionsCache_0.db", R"({"game_sessions":[],"game_sessions":[]})"},
                      UnreadableCase{"/gameSave_0.db", R"({"game_data":5})"},
                      UnreadableCase{"/gameSave_0.db", R"({"game_data":"a","game_data":"b"})"}),
    [](const auto& testCase) {
        // Several cases share a file, so the text is part of the name to keep the test names
        // unique.
        return testing_support::CaseName(testCase.param.file) + "_" +
               testing_support::CaseName(testCase.param.text);
    });

// ---- failed writes ----

TEST_F(BixSaveCacheTest, AFailedWriteKeepsTheOldFileAndTheSessionInMemoryAndLogsOneLine) {
    writeCache("/sessionsCache_0.db", {session("old")});
    const std::string before = *read("/sessionsCache_0.db");
    // Loads the old session before the limit begins, so that the failed write below is one of two
    // sessions.
    ASSERT_EQ(BixSaveCache::sessionsCache().game_sessions.size(), 1u);
    {
        // The new file would be longer than the old one by a whole session, well over 10 bytes, so
        // its write hits the limit. The limit ends with the block.
        FileSizeLimit limit(before.size() + 10);
        BixSaveCache::SaveGameSession(session("new"));
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    // A write that fails halfway must leave the previous file whole, neither cut short nor
    // replaced by the part that fitted.
    EXPECT_EQ(read("/sessionsCache_0.db"), before);
    // The session is kept in memory in spite of the failure, which is what lets a later write
    // include it.
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions),
              (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 1);
    BixSaveCache::SaveGameSession(session("later"));  // the next write carries everything
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_0.db")),
              (std::vector<std::string>{"old", "new", "later"}));
}

TEST_F(BixSaveCacheTest, AFailedGameSaveKeepsTheOldFileAndTheNewSaveInMemory) {
    BixApp::SaveGameData("first");
    const std::string before = *read("/gameSave_0.db");
    {
        // One byte less than the file with "first" takes, so the longer save cannot fit either.
        FileSizeLimit limit(before.size() - 1);
        BixApp::SaveGameData("second, longer");
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    EXPECT_EQ(read("/gameSave_0.db"), before);
    // Memory is now ahead of the file, and the game goes on reading the newer save.
    EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, "second, longer");
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 1);
}

// Makes every rename in the data directory fail while it exists, as a read-only folder would for a
// user other than root.
class RenamesFail {
  public:
    RenamesFail() {
        engine::Storage::setFaultInjector(
            [](engine::Storage::Operation operation, const std::filesystem::path&) {
                // The value returned is the error the operation fails with, and 0 lets it go on.
                // Writes still succeed, so what is tested is the move alone.
                return operation == engine::Storage::Operation::Rename ? EROFS : 0;
            });
    }
    // The writes asked for meanwhile land before renames work again.
    ~RenamesFail() {
        BixSaveCache::Flush();
        engine::Storage::setFaultInjector({});
    }
    // A copy would reset the injector in its own destructor and end the failures while the first
    // object still counts on them.
    RenamesFail(const RenamesFail&) = delete;
    RenamesFail& operator=(const RenamesFail&) = delete;
};

// The parameter is the path of the damaged file. The same test runs for the sessions and for the
// save, and the helpers choose the matching calls.
class UnmovableFiles : public BixSaveCacheTest, public ::testing::WithParamInterface<std::string> {
  protected:
    bool isGameSave() const { return GetParam() == "/gameSave_0.db"; }
    void saveSomething(const std::string& label) {
        if (isGameSave()) {
            BixApp::SaveGameData(label);
        } else {
            BixSaveCache::SaveGameSession(session(label));
        }
    }
};

TEST_P(UnmovableFiles, AreNeverOverwrittenAndTheNewStateWaitsInMemoryUntilTheMoveWorks) {
    // Cut off in the middle, so it does not parse and the load wants to move it aside.
    const std::string unread = "{\"unread\": ";
    write(GetParam(), unread);
    {
        RenamesFail renamesFail;
        // The load fails to read the file and then to move it. The state is empty from here on,
        // but the file still holds the only copy of its text.
        if (isGameSave()) {
            EXPECT_FALSE(BixSaveCache::gameSaveData());
        } else {
            EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
        }
        saveSomething("first");
        saveSomething("second");
        // As long as the move fails, the two saves must not reach the file, since writing them
        // would destroy the unread text.
        EXPECT_EQ(read(GetParam()), unread);
        EXPECT_FALSE(exists(GetParam() + ".unreadable"));
        // Logged once, not again for each of the two saves that also found the file in the way.
        EXPECT_EQ(log.count(LogLevel::Error, "cannot be moved aside"), 1);
        if (isGameSave()) {
            EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, "second");
        } else {
            EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions),
                      (std::vector<std::string>{"first", "second"}));
        }
    }
    // Renames work again here. This save moves the damaged file aside first and then writes, so
    // the sessions file gets the two that waited in memory as well as the third.
    saveSomething("third");
    EXPECT_EQ(read(GetParam() + ".unreadable"), unread);
    if (isGameSave()) {
        EXPECT_NE(read(GetParam())->find("third"), std::string::npos);
    } else {
        EXPECT_EQ(labelsOf(fileSessions(GetParam())), (std::vector<std::string>{"first", "second", "third"}));
    }
}

// The lambda supplies the test names, since a path with a slash and a dot is not a valid one.
INSTANTIATE_TEST_SUITE_P(Files, UnmovableFiles, ::testing::Values("/sessionsCache_0.db", "/gameSave_0.db"),
                         [](const auto& testInfo) {
                             return testInfo.param == "/gameSave_0.db" ? "GameSave" : "SessionsCache";
                         });

TEST_F(BixSaveCacheTest, AnUnmovableDefaultCacheIsNotDeletedByAClaim) {
    write("/sessionsCache_0.db", "{broken");
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    {
        RenamesFail renamesFail;
        // A claim normally ends by deleting the default player's file. Here its sessions could be
        // neither read nor moved, so deleting it would lose them.
        BixSaveCache::ClaimDefaultUserSessions("42");
    }
    EXPECT_EQ(read("/sessionsCache_0.db"), "{broken");
}

// ---- failed writes, tried again ----

TEST_F(BixSaveCacheTest, AFailedGameSaveIsWrittenByTheNextSessionWrite) {
    BixApp::SaveGameData("first");
    {
        // Ten bytes are fewer than even an empty record takes, so any write of a save or a cache
        // fails within this block.
        FileSizeLimit limit(10);
        BixApp::SaveGameData("second, longer");
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    // A write of one file also retries the other if that one is still waiting, so the save does
    // not depend on another save being made.
    BixSaveCache::SaveGameSession(session("a"));
    EXPECT_NE(read("/gameSave_0.db")->find("second, longer"), std::string::npos);
}

TEST_F(BixSaveCacheTest, AFailedSessionWriteIsWrittenByTheNextGameSave) {
    {
        FileSizeLimit limit(10);
        BixSaveCache::SaveGameSession(session("a", 100));
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    // A first write that fails leaves no partial file behind for a later load to find.
    EXPECT_FALSE(exists("/sessionsCache_0.db"));
    // The same retry in the other direction: the save carries the waiting session to disk.
    BixApp::SaveGameData("progress");
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_0.db")), (std::vector<std::string>{"a"}));
}

TEST_F(BixSaveCacheTest, AGameSaveThatFailedToWriteIsWrittenAtQuit) {
    placeApp();
    BixApp::SaveGameData("first");
    {
        FileSizeLimit limit(10);
        BixApp::SaveGameData("the last progress");
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    // No later save comes to retry the write, so the quit is the last chance for the progress. The
    // file is checked after the step that follows it.
    world.quit();
    world.step(0.1f);
    ASSERT_TRUE(read("/gameSave_0.db"));
    EXPECT_NE(read("/gameSave_0.db")->find("the last progress"), std::string::npos);
}

// ---- the writer ----

// With the deferred writer, files change only in a frame's services stage (or a flush), so these
// tests see what a frame leaves on disk; onDisk reads a file without letting pending writes land.
class BixSaveCacheWriterTest : public BixSaveCacheTest {
  protected:
    // Set in the constructor, so that the deferred mode is in force before the body of a test
    // saves anything.
    BixSaveCacheWriterTest() { BixSaveCache::UseWriter(FileSnapshotWriter::Mode::Deferred); }
    // A test's injector may refer to local variables of that test. It is removed here, before the
    // destructor of the base fixture runs, so that nothing calls it with those variables gone.
    ~BixSaveCacheWriterTest() override { engine::Storage::setFaultInjector({}); }

    // Reads with onDisk because a read that let the pending writes land would hide whether the
    // frame itself wrote them.
    std::vector<std::string> labelsOnDisk(const std::string& name) const {
        const auto text = onDisk(name);
        auto result = VorsaSerialization::FromJson<BixApp::ReportSessionsData>(text.value_or(""));
        return result.record() ? labelsOf(result.record()->game_sessions) : std::vector<std::string>{};
    }
};

TEST_F(BixSaveCacheWriterTest, ChangesOfAFrameLandInItsServicesStageAsOneWriteOfEachFile) {
    std::vector<std::filesystem::path> written;
    // The injector serves as an observer here: it returns 0, so no operation fails, and notes the
    // name of each file written.
    engine::Storage::setFaultInjector(
        [&](engine::Storage::Operation operation, const std::filesystem::path& path) {
            if (operation == engine::Storage::Operation::Write) {
                written.push_back(path.filename());
            }
            return 0;
        });
    BixSaveCache::SaveGameSession(session("a"));
    BixApp::SaveGameData("first");
    BixSaveCache::SaveGameSession(session("b"));
    BixApp::SaveGameData("second");
    // Nothing has reached the disk after four changes, because no frame has run and nothing has
    // asked for a flush.
    EXPECT_FALSE(onDisk("/sessionsCache_0.db"));
    EXPECT_FALSE(onDisk("/gameSave_0.db"));
    EXPECT_TRUE(written.empty());

    world.step(1.0f / 60.0f);
    EXPECT_EQ(labelsOnDisk("/sessionsCache_0.db"), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(onDisk("/gameSave_0.db"));
    EXPECT_NE(onDisk("/gameSave_0.db")->find("second"), std::string::npos);
    // Four changes give two writes, one for each file with its latest state, the sessions first.
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{"sessionsCache_0.db", "gameSave_0.db"}));
}

TEST_F(BixSaveCacheWriterTest, AWriteThatFailsInAFrameIsLoggedThereAndTriedAgainByTheNextWrite) {
    BixSaveCache::SaveGameSession(session("old"));
    world.step(1.0f / 60.0f);
    const std::optional<std::string> before = onDisk("/sessionsCache_0.db");
    ASSERT_TRUE(before);

    BixSaveCache::SaveGameSession(session("new"));
    // No error yet, because the write has just been asked for and not tried.
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 0);
    {
        // The limit has to surround the step and not the save, since in deferred mode the file is
        // written during the step.
        FileSizeLimit limit(before->size() + 10);
        world.step(1.0f / 60.0f);
    }
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 1);
    EXPECT_EQ(onDisk("/sessionsCache_0.db"), before);

    BixApp::SaveGameData("progress");  // a write of the save retries the cache too
    world.step(1.0f / 60.0f);
    EXPECT_EQ(labelsOnDisk("/sessionsCache_0.db"), (std::vector<std::string>{"old", "new"}));
    // The count stays at one, which shows that the retry went through without a second failure.
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 1);
}

// A file is read again (another player's and back, or after a clear) only after the writes asked
// for it have landed: the reload sees the newest state, never what the file held before them.
TEST_F(BixSaveCacheWriterTest, AFileIsReadOnlyAfterTheWritesAskedForIt) {
    BixSaveCache::SaveGameSession(session("a"));
    BixApp::SaveGameData("progress of the default player");
    // No frame has run since the two saves, so the default player's state is still waiting to be
    // written when the player changes.
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
    EXPECT_FALSE(BixSaveCache::gameSaveData());
    BixApp::SetPlayerData(std::nullopt);  // the default player again
    // Coming back loads the file again. If the pending write had not landed before that, the load
    // would find no file and the session would be lost.
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions), (std::vector<std::string>{"a"}));
    ASSERT_TRUE(BixSaveCache::gameSaveData());
    EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, "progress of the default player");

    BixSaveCache::ClearCache();
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
    EXPECT_FALSE(BixSaveCache::gameSaveData());
    // The delete reaches the disk at once, and no write left over from before it puts the file
    // back.
    EXPECT_FALSE(onDisk("/sessionsCache_0.db"));
}

// A delete asked for by a report's answer runs after the writes before it, and a session cached
// after the answer is written after the delete: the file ends with that session alone.
TEST_F(BixSaveCacheWriterTest, AReportsDeleteAndTheWritesAroundItLandInTheOrderAsked) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    BixSaveCache::SaveGameSession(session("sent"));
    answerReportsWith(R"({"s":1000})");
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1 && web->last()->isDone(); }));
    // Cached after the answer but before the next step, so this write may be waiting together with
    // the report's delete. A delete that ran last would take this session with it, and a late
    // write of the earlier state would bring "sent" back.
    BixSaveCache::SaveGameSession(session("after the answer"));
    world.step(1.0f / 60.0f);
    EXPECT_EQ(labelsOf(reported(1)), (std::vector<std::string>{"sent"}));
    EXPECT_EQ(labelsOnDisk("/sessionsCache_42.db"), (std::vector<std::string>{"after the answer"}));
}

TEST_F(BixSaveCacheWriterTest, TheQuitWritesWhatIsStillWaiting) {
    placeApp();
    // Both changes are still in memory when the quit is asked for, as no step comes between them.
    BixApp::SaveGameData("the last progress");
    BixSaveCache::SaveGameSession(session("the last session"));
    world.quit();
    world.step(1.0f / 60.0f);
    ASSERT_TRUE(onDisk("/gameSave_0.db"));
    EXPECT_NE(onDisk("/gameSave_0.db")->find("the last progress"), std::string::npos);
    EXPECT_EQ(labelsOnDisk("/sessionsCache_0.db"), (std::vector<std::string>{"the last session"}));
}

// ---- the claim ----

TEST_F(BixSaveCacheTest, ALoggedPlayerClaimsTheDefaultSessionsAndAdoptsTheDefaultSaveInMemory) {
    writeCache("/sessionsCache_0.db", {session("d1"), session("d2")});
    write("/gameSave_0.db",
          R"({"s":0,"m":"","game_data":"default progress","date_end":"2019-03-07 09:00:00"})");
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    // Written after the change of player but before the cache is first asked for, so the claim
    // finds one session that is already the player's own.
    writeCache("/sessionsCache_42.db", {session("own")});

    BixSaveCache::ClaimDefaultUserSessions("42");
    const auto claimed = fileSessions("/sessionsCache_42.db");
    // The claimed sessions go behind the player's own and keep their order, so the player's own
    // would be the first to go at the cap.
    EXPECT_EQ(labelsOf(claimed), (std::vector<std::string>{"own", "d1", "d2"}));
    // The sessions came with player "0"; the claim rewrites the id, so that a report counts them
    // for the new player.
    EXPECT_EQ(claimed[1].player_id, "42");
    EXPECT_EQ(claimed[2].player_id, "42");
    // Deleted once the sessions are in the player's file, or a second claim would add them again.
    EXPECT_FALSE(exists("/sessionsCache_0.db"));
    ASSERT_TRUE(BixSaveCache::gameSaveData());
    EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, "default progress");
    // The default save is adopted in memory alone: the player's own file appears with a later
    // save, and the default file stays as it was.
    EXPECT_FALSE(exists("/gameSave_42.db"));
    EXPECT_TRUE(exists("/gameSave_0.db"));
}

TEST_F(BixSaveCacheTest, WithoutADefaultCacheTheClaimChangesNothingEvenWithADefaultSave) {
    write("/gameSave_0.db", R"({"s":0,"m":"","game_data":"default progress","date_end":""})");
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    BixSaveCache::ClaimDefaultUserSessions("42");
    // The default sessions file is what sets off a claim. Without it the default save is left
    // alone, even though the player has none.
    EXPECT_FALSE(BixSaveCache::gameSaveData());
    EXPECT_FALSE(exists("/sessionsCache_42.db"));
}

TEST_F(BixSaveCacheTest, AnUnreadableDefaultCacheIsMovedAsideAndTheDefaultSaveStillAdopted) {
    write("/sessionsCache_0.db", "{broken");
    // A save with game_data alone is readable: members that are missing do not refuse a file,
    // while a wrong type or a repeated key does.
    write("/gameSave_0.db", R"({"game_data":"default progress"})");
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    BixSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_EQ(read("/sessionsCache_0.db.unreadable"), "{broken");
    // A damaged default cache still counts as a default cache, so the claim goes on to the save,
    // unlike in the test where the file is missing.
    EXPECT_EQ(BixSaveCache::gameSaveData()->game_data, "default progress");
}

TEST_F(BixSaveCacheTest, ADefaultCacheWithANonRecordSessionIsMovedAsideNotClaimedAsADefaultSession) {
    // The first entry alone would be a good session, but the text beside it refuses the whole
    // list. Nothing is claimed, and both stay together in the file that is moved aside.
    const std::string text = R"({"game_sessions":[{"player_id":"0","game_id":12},"junk"]})";
    write("/sessionsCache_0.db", text);
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    BixSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_EQ(read("/sessionsCache_0.db.unreadable"), text);
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
    EXPECT_FALSE(exists("/sessionsCache_42.db"));
}

TEST_F(BixSaveCacheTest, AClaimWhoseWriteFailsKeepsTheDefaultFileForLater) {
    writeCache("/sessionsCache_0.db", {session("d1", 200)});
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    {
        // The padding of 200 characters alone is over this limit, so the player's file cannot be
        // written.
        FileSizeLimit limit(100);
        BixSaveCache::ClaimDefaultUserSessions("42");
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    // The default file may go only when the claimed sessions are on disk elsewhere. Until then it
    // is their one stored copy.
    EXPECT_TRUE(exists("/sessionsCache_0.db"));
    EXPECT_FALSE(exists("/sessionsCache_42.db"));
    // The failed claim leaves nothing in memory either. If d1 stayed there, the second claim would
    // read it again and the player would have it twice.
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
    BixSaveCache::ClaimDefaultUserSessions("42");
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_42.db")), (std::vector<std::string>{"d1"}));
}

// ---- sending ----

TEST_F(BixSaveCacheTest, AnAcceptedReportEmptiesTheCacheAndDeletesItsFile) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("a"), session("b")});
    answerReportsWith(R"({"s":1000,"m":"ok","processed":2,"noprocessed":0,"trophies":1})");
    BixSaveCache::FlushCache();
    // The report follows the answer to the connection test, so it takes several steps. Waiting for
    // isDone makes sure the answer is there before the extra step in which the cache acts on it.
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1 && web->last()->isDone(); }));
    world.step(0.1f);
    EXPECT_EQ(labelsOf(reported(1)), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(exists("/sessionsCache_42.db"));
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
}

TEST_F(BixSaveCacheTest, AReportAnswered1001KeepsTheFileAndTheNextReportSendsTheSameSessions) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("a")});
    const std::string before = *read("/sessionsCache_42.db");
    answerReportsWith(R"({"s":1001,"m":"MissingParameters"})");
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1 && web->last()->isDone(); }));
    world.step(0.1f);
    // An answer with a code other than 1000 changes nothing in the file, down to the byte.
    EXPECT_EQ(read("/sessionsCache_42.db"), before);

    answerReportsWith(R"({"s":1000})");
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 2 && web->last()->isDone(); }));
    world.step(0.1f);
    // Position 3: a connection test and a report for the first try, then the same pair for the
    // second.
    EXPECT_EQ(labelsOf(reported(3)), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(exists("/sessionsCache_42.db"));
}

TEST_F(BixSaveCacheTest, WithoutAConnectionNothingIsSentAndTheCacheStays) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("a")});
    web->setResponder([](const engine::WebRequest&) {
        // Status 0 with an error text stands for a request that got no answer from a server.
        return FakeWebClient::Answer{0, "", "Could not resolve host"};
    });
    BixSaveCache::FlushCache();
    world.step(0.1f);
    world.step(0.1f);
    // The one request is the connection test. Two steps were given, so a report that wrongly
    // followed it would have been seen.
    EXPECT_EQ(web->sent().size(), 1u);
    EXPECT_EQ(reportsSent(), 0);
    EXPECT_TRUE(exists("/sessionsCache_42.db"));
}

TEST_F(BixSaveCacheTest, SessionsCachedWhileAReportIsInFlightStayAfterItSucceeds) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("sent")});
    web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
        if (request.url().find("/game/reportsessions") != std::string::npos) {
            return std::nullopt;  // answered by hand below
        }
        return FakeWebClient::Answer{200, "<html></html>", {}};
    });
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1; }));
    // The request already holds its text, so this session is not in it and must not be removed
    // when the report is accepted.
    BixSaveCache::SaveGameSession(session("during the report"));  // a pause while in flight
    FakeWebClient::succeed(*web->last(), R"({"s":1000})");
    world.step(0.1f);

    EXPECT_EQ(labelsOf(reported(1)), (std::vector<std::string>{"sent"}));
    // An accepted report removes the sessions it carried and does not simply clear the cache;
    // clearing it would lose a session the server has not seen.
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions),
              (std::vector<std::string>{"during the report"}));
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_42.db")),
              (std::vector<std::string>{"during the report"}));
}

// Writes and reports join the texts kept beside the sessions: after each change of the sessions in
// memory (a drop at the cap, a report that removes some, another player's cache and back) the file
// and the next report hold exactly the sessions in memory.
TEST_F(BixSaveCacheTest, WritesAndReportsFollowTheSessionsInMemoryThroughEveryChange) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    // The size of "a" is chosen for the drop further down: 3000000 characters are 6000000 bytes,
    // which fit under the cap until a second large session arrives.
    writeCache("/sessionsCache_42.db", {session("a", 3000000), session("b")});
    const auto fileHoldsMemory = [&] {
        // Compares the file with a fresh encoding of the whole memory, so a kept text that no
        // longer belongs to a session shows as a difference.
        return read("/sessionsCache_42.db") == VorsaSerialization::ToJson(BixSaveCache::sessionsCache());
    };
    web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
        if (request.url().find("/game/reportsessions") != std::string::npos) {
            return std::nullopt;  // answered by hand below
        }
        return FakeWebClient::Answer{200, "<html></html>", {}};
    });
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1; }));
    EXPECT_EQ(labelsOf(reported(1)), (std::vector<std::string>{"a", "b"}));

    // The new session adds about 5000000 bytes to the 6000000 of "a", which is over 10485760.
    // Dropping "a" brings the cache down to little more than 5000000.
    BixSaveCache::SaveGameSession(session("c", 2500000));  // over the cap: "a" goes
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(fileHoldsMemory());

    FakeWebClient::succeed(*web->last(), R"({"s":1000})");
    world.step(0.1f);
    // The report carried "a" and "b", but "a" had already gone at the cap. Removing two sessions
    // from the front would take "c" as well, so just the ones of the report that are still there
    // may go.
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(fileHoldsMemory());

    // Another player's sessions come in between, so the texts kept in memory have to be replaced
    // and then built again from the file on the way back.
    BixApp::SetPlayerData(BixApp::PlayerData("7", "Luis"));
    BixSaveCache::SaveGameSession(session("luis"));
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    BixSaveCache::SaveGameSession(session("d"));
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(fileHoldsMemory());

    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 2; }));
    EXPECT_EQ(labelsOf(reported(3)), (std::vector<std::string>{"c", "d"}));
}

// A report of several slices is encoded over several frames and sent whole; a session cached
// meanwhile is not in it and stays after its answer.
TEST_F(BixSaveCacheTest, ALargeReportIsEncodedOverFramesAndSentWhole) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("big", 1700000), session("b")});  // four slices
    web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
        if (request.url().find("/game/reportsessions") != std::string::npos) {
            return std::nullopt;  // answered by hand below
        }
        return FakeWebClient::Answer{200, "<html></html>", {}};
    });
    BixSaveCache::FlushCache();
    // Waits for the connection test alone, so that the test can look at the moment between it and
    // the report.
    ASSERT_TRUE(stepUntil([&] { return !web->sent().empty() && web->sent()[0]->isDone(); }));
    world.step(0.1f);  // the report's text is taken and its encoding begun by now
    // The report is not out yet, which shows that its encoding takes more than this frame. The
    // session cached next therefore arrives while the report is being prepared.
    ASSERT_EQ(reportsSent(), 0);
    BixSaveCache::SaveGameSession(session("meanwhile"));
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1; }));
    FakeWebClient::succeed(*web->last(), R"({"s":1000})");
    world.step(0.1f);

    const auto fields = testing_support::TestHttpServer::decodeForm(web->sent().at(1)->body());
    ASSERT_EQ(fields.size(), 1u);
    // The text is compared as a whole, since an error where two slices meet could damage a
    // character and still leave the labels readable.
    EXPECT_EQ(fields[0].second, VorsaSerialization::ToJson(
                                    BixApp::ReportSessionsData{{session("big", 1700000), session("b")}}));
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions), (std::vector<std::string>{"meanwhile"}));
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_42.db")), (std::vector<std::string>{"meanwhile"}));
}

TEST_F(BixSaveCacheTest, AClaimThatFailedToWriteIsNotCountedInALaterReport) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("own")});
    writeCache("/sessionsCache_0.db", {session("d1", 200), session("d2", 200)});
    // Loads the player's own session before the claim, so that the failed claim meets a cache that
    // is already in memory.
    ASSERT_EQ(BixSaveCache::sessionsCache().game_sessions.size(), 1u);
    {
        FileSizeLimit limit(100);
        BixSaveCache::ClaimDefaultUserSessions("42");
        BixSaveCache::Flush();  // the write lands while the disk is full
    }
    web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
        if (request.url().find("/game/reportsessions") != std::string::npos) {
            return std::nullopt;  // answered by hand below
        }
        return FakeWebClient::Answer{200, "<html></html>", {}};
    });
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1; }));
    BixSaveCache::SaveGameSession(session("paused during the report"));
    FakeWebClient::succeed(*web->last(), R"({"s":1000})");
    world.step(0.1f);

    // The claimed sessions were taken back when their write failed. Had they stayed, the report
    // would also carry d1 and d2, which the default file still holds for a later claim.
    EXPECT_EQ(labelsOf(reported(1)), (std::vector<std::string>{"own"}));
    // Just the one reported session is removed. If the report still counted the two from the
    // failed claim, the session cached meanwhile would go with them.
    EXPECT_EQ(labelsOf(BixSaveCache::sessionsCache().game_sessions),
              (std::vector<std::string>{"paused during the report"}));
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_42.db")),
              (std::vector<std::string>{"paused during the report"}));
    EXPECT_TRUE(exists("/sessionsCache_0.db"));
}

TEST_F(BixSaveCacheTest, OverlappingReportsRemoveEachSessionOnce) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("a")});
    web->setResponder([](const engine::WebRequest& request) -> std::optional<FakeWebClient::Answer> {
        if (request.url().find("/game/reportsessions") != std::string::npos) {
            return std::nullopt;
        }
        return FakeWebClient::Answer{200, "<html></html>", {}};
    });
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 1; }));
    // The first report, with "a", is still unanswered, so the second one carries "a" again
    // together with "b".
    BixSaveCache::SaveGameSession(session("b"));
    BixSaveCache::FlushCache();
    ASSERT_TRUE(stepUntil([&] { return reportsSent() == 2; }));
    BixSaveCache::SaveGameSession(session("c"));
    const auto requests = web->sent();
    // Positions 1 and 3 are the reports; 0 and 2 are the connection tests. This answer removes "a"
    // and "b", and the next one finds "a" gone already. Removing one session from the front for it
    // would take "c", which neither report carried.
    FakeWebClient::succeed(*requests[3], R"({"s":1000})");  // the second report (a, b) first
    FakeWebClient::succeed(*requests[1], R"({"s":1000})");  // then the first (a)
    world.step(0.1f);
    EXPECT_EQ(labelsOf(fileSessions("/sessionsCache_42.db")), (std::vector<std::string>{"c"}));
}

TEST_F(BixSaveCacheTest, AFailedOrUnreadableReportLeavesTheCache) {
    BixApp::SetPlayerData(BixApp::PlayerData("42", "Ana"));
    writeCache("/sessionsCache_42.db", {session("a")});
    // None of these answers gives a code that accepts the report, so the sessions have to stay for
    // another try.
    for (const std::string answer : {"", "not json", R"({"m":"no code"})"}) {
        answerReportsWith(answer);
        BixSaveCache::FlushCache();
        ASSERT_TRUE(stepUntil([&] {
            // No request running is not enough, as that also holds between the connection test and
            // the report; the last request has to be the report.
            return web->running().empty() && !web->sent().empty() &&
                   web->last()->url().find("reportsessions") != std::string::npos;
        }));
        world.step(0.1f);
        // The answer is added to the message because the loop shares one check among its cases.
        EXPECT_TRUE(exists("/sessionsCache_42.db")) << answer;
    }
}

// No player is set, so the files are those of the default player. The memory is checked as well,
// since sessions left there would be written back by the next save.
TEST_F(BixSaveCacheTest, ClearCacheDeletesBothFilesOfTheCurrentPlayer) {
    BixApp::SaveGameData("progress");
    BixSaveCache::SaveGameSession(session("a"));
    BixSaveCache::ClearCache();
    EXPECT_FALSE(exists("/sessionsCache_0.db"));
    EXPECT_FALSE(exists("/gameSave_0.db"));
    EXPECT_FALSE(BixSaveCache::gameSaveData());
    EXPECT_TRUE(BixSaveCache::sessionsCache().game_sessions.empty());
}

}  // namespace
