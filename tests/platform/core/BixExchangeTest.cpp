// The one exchange of the platform client: how a finished request's reply is judged (by its status or
// by its text alone, and a record the request refuses), what is handed over when no record can be
// read (nothing, the empty record, the cached one), what is kept in the cache, which lines are
// written, and the stepped task that hands the record to either shape of callback.
#include "platform/core/BixCache.h"
#include "platform/core/BixExchange.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::PlatformTest;
using testing_support::FakeWebClient;
using Vorsa::Framework::Managers::BixCache;
using Vorsa::Framework::Managers::BixExchange;
using Vorsa::Framework::Managers::BixLogLine;
using Vorsa::Framework::Managers::BixReply;
using Vorsa::Framework::Managers::BixRequest;
using Vorsa::Framework::Managers::EBixMethod;
using Vorsa::Framework::Managers::EReplyOutcome;
using Vorsa::Framework::Managers::EUnreadReply;
using Record = BixApp::PasswordResetData;
using ELevel = BixLogLine::ELevel;

// How a test finishes a request.
struct Answer {
    // A case that names only a body would be answered with 200; the cases here give the status
    // first and the body second.
    long status{200};
    std::string body;
    // When set, the request ends as a failed connection and neither the status nor the body is
    // used, which is why such cases write 0 and an empty text for them.
    bool noConnection{false};
};

// Runs one exchange directly, without a task or a world step: the request is sent, the fake client
// finishes it on the spot, and the reply is then read. The fixtures below derive from this one, so
// the table-driven cases go through the same helper.
class BixExchangeTest : public PlatformTest {
  protected:
    // Sends the request, finishes it with the answer and reads it.
    BixReply<Record> exchange(const BixRequest<Record>& request, const Answer& answer) {
        // The form field is the same for every case, since judging depends only on the request's
        // settings and the answer. The sent request has to be finished before Read is given it.
        std::shared_ptr<engine::WebRequest> sent = BixExchange::Send(request, {{"pi", "7"}});
        if (answer.noConnection) {
            FakeWebClient::fail(*sent);
        } else {
            FakeWebClient::succeed(*sent, answer.body, answer.status);
        }
        return BixExchange::Read(request, *sent);
    }
};

// The same answer can appear twice in the table, once judged by status and once by text, so that a
// difference in outcome comes from that flag alone.
struct JudgingCase {
    std::string name;
    bool judgedByText;
    Answer answer;
    EReplyOutcome outcome;
    // Compared only when a record is expected; rows with another outcome put 0 here and it is not
    // looked at.
    std::int32_t s;  // of the record read
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const JudgingCase& c) {
    return out << c.name;
}

class BixExchangeJudgingTest : public BixExchangeTest, public ::testing::WithParamInterface<JudgingCase> {};

TEST_P(BixExchangeJudgingTest, TheReplyIsJudgedByItsStatusOrByItsTextAlone) {
    const JudgingCase& c = GetParam();
    const BixRequest<Record> request{.path = "/user/reset", .judgedByText = c.judgedByText};
    const BixReply<Record> reply = exchange(request, c.answer);
    EXPECT_EQ(reply.outcome, c.outcome);
    // The request names no fallback, so a reply that was not read must carry no record at all, not
    // an empty one. Checking presence first also keeps a missing record from passing silently
    // through the guarded comparison below.
    ASSERT_EQ(reply.record.has_value(), c.outcome == EReplyOutcome::Read);
    if (reply.record) {
        EXPECT_EQ(reply.record->s, c.s);
    }
}

// The rows to compare are the pairs. Status 500 with {"s":901} is Failed by status but Read with
// 901 by text. An empty text is Unreadable by status but Failed by text, while text that is
// present and not JSON is Unreadable either way, even with status 502. "[1,2]" is valid JSON, yet
// it is Unreadable because a record needs an object.
INSTANTIATE_TEST_SUITE_P(
    Replies, BixExchangeJudgingTest,
    ::testing::Values(
        JudgingCase{"ARecordByStatus", false, {200, R"({"s":900,"m":"OK"})"}, EReplyOutcome::Read, 900},
        JudgingCase{"ARecordByText", true, {200, R"({"s":900,"m":"OK"})"}, EReplyOutcome::Read, 900},
        JudgingCase{
            "AnErrorStatusWithARecordByStatus", false, {500, R"({"s":901})"}, EReplyOutcome::Failed, 0},
        JudgingCase{"AnErrorStatusWithARecordByText", true, {500, R"({"s":901})"}, EReplyOutcome::Read, 901},
        JudgingCase{"NoConnectionByStatus", false, {0, "", true}, EReplyOutcome::Failed, 0},
        JudgingCase{"NoConnectionByText", true, {0, "", true}, EReplyOutcome::Failed, 0},
        JudgingCase{"AnEmptyTextByStatus", false, {200, ""}, EReplyOutcome::Unreadable, 0},
        JudgingCase{"AnEmptyTextByText", true, {200, ""}, EReplyOutcome::Failed, 0},
        JudgingCase{"NotJsonByStatus", false, {200, "<html>busy</html>"}, EReplyOutcome::Unreadable, 0},
        JudgingCase{"NotJsonByText", true, {502, "<html>busy</html>"}, EReplyOutcome::Unreadable, 0},
        JudgingCase{"NotAnObject", false, {200, "[1,2]"}, EReplyOutcome::Unreadable, 0}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(BixExchangeTest, ARecordTheRequestRefusesIsUnreadableWithItsLine) {
    const BixRequest<Record> request{
        .path = "/user/reset",
        .accepts = [](const Record& record) { return record.s != 0; },
        .unreadableLine = {ELevel::Warning, "Wrong string coming from the server"}};

    EXPECT_EQ(exchange(request, {200, R"({"s":902})"}).outcome, EReplyOutcome::Read);
    EXPECT_EQ(log.count(LogLevel::Warning, "Wrong string coming from the server"), 0);

    // The text is a valid object, but without "s" the record's s is 0, so accepts turns it down.
    // The outcome is then the same as for text that cannot be parsed, and the warning is written
    // once.
    const BixReply<Record> refused = exchange(request, {200, R"({"m":"no s"})"});
    EXPECT_EQ(refused.outcome, EReplyOutcome::Unreadable);
    EXPECT_FALSE(refused.record);
    EXPECT_EQ(log.count(LogLevel::Warning, "Wrong string coming from the server"), 1);
}

struct FallbackCase {
    std::string name;
    EUnreadReply unread;
    // None leaves the key unset, so that a read of it gives back the caller's default.
    std::optional<std::string> cached;  // the text kept under the request's key before it runs
    // None and 0 are different expectations: none means no record is handed over, 0 means an empty
    // one is.
    std::optional<std::int32_t> s;      // of the record handed over; none for no record
    // The complete log of one exchange, in no checked order; one extra line fails the case.
    std::vector<std::pair<LogLevel, std::string>> lines;
};

std::ostream& operator<<(std::ostream& out, const FallbackCase& c) {
    return out << c.name;
}

class BixExchangeFallbackTest : public BixExchangeTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(BixExchangeFallbackTest, WithoutARecordTheRequestsFallbackIsHandedOver) {
    const FallbackCase& c = GetParam();
    // With the debug flag on, lines of the debug level reach the log too, so the line total below
    // covers them.
    placeApp(/*debug=*/true);
    if (c.cached) {
        BixCache::SetString("Reset", *c.cached);
    }
    // The cache's own first-use line is not the exchange's.
    BixCache::GetString("Reset", "");
    const BixRequest<Record> request{
        .path = "/user/reset", .unread = c.unread, .cacheKey = "Reset", .cacheName = "the reset"};

    // A lost connection and an unreadable text must lead to the same fallback. The second pass
    // also relies on the first having left the cached text alone.
    for (const Answer& answer : {Answer{0, "", true}, Answer{200, "not json"}}) {
        // The expected counts are for a single exchange, so lines from the setup or the previous
        // pass must go first.
        log.clear();
        const BixReply<Record> reply = exchange(request, answer);
        ASSERT_EQ(reply.record.has_value(), c.s.has_value()) << answer.body;
        if (c.s) {
            EXPECT_EQ(reply.record->s, *c.s);
        }
        for (const auto& [level, text] : c.lines) {
            EXPECT_EQ(log.count(level, text), 1) << text;
        }
        EXPECT_EQ(log.lines().size(), c.lines.size());
        // Nothing that failed or could not be read replaces what is kept.
        EXPECT_EQ(BixCache::GetString("Reset", "<none>"), c.cached.value_or("<none>"));
    }
}

// The first two rows keep 905 in the cache and still expect no record or s 0, which shows that the
// cache is consulted only for CachedRecord. In the last row "{broken" gives a warning, then the
// clear version with s 0, and the broken text stays in the cache as it was.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, BixExchangeFallbackTest,
    ::testing::Values(FallbackCase{"Nothing", EUnreadReply::Nothing, R"({"s":905})", std::nullopt, {}},
                      FallbackCase{"TheEmptyRecord", EUnreadReply::EmptyRecord, R"({"s":905})", 0, {}},
                      FallbackCase{"TheCachedRecord",
                                   EUnreadReply::CachedRecord,
                                   R"({"s":905,"m":"kept"})",
                                   905,
                                   {{LogLevel::Info, "Using cached version for the reset."}}},
                      FallbackCase{"TheEmptyRecordWhenNothingIsCached",
                                   EUnreadReply::CachedRecord,
                                   std::nullopt,
                                   0,
                                   {{LogLevel::Info, "Using a clear version for the reset."}}},
                      FallbackCase{"TheEmptyRecordWhenTheCachedTextCannotBeRead",
                                   EUnreadReply::CachedRecord,
                                   "{broken",
                                   0,
                                   {{LogLevel::Warning, "The cached the reset cannot be read."},
                                    {LogLevel::Info, "Using a clear version for the reset."}}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(BixExchangeTest, AReadReplyIsKeptAsItsTextOnlyByARequestWithACacheKey) {
    // The member order and the uneven spacing matter: the comparison below is exact, so a record
    // written out again in another layout would not match.
    const std::string text = R"({"m":"OK", "s": 900})";
    // This has to run before the request with the key, while "Reset" is still unset.
    exchange(BixRequest<Record>{.path = "/user/reset"}, {200, text});
    EXPECT_EQ(BixCache::GetString("Reset", "<none>"), "<none>");

    const BixRequest<Record> kept{.path = "/user/reset", .cacheKey = "Reset"};
    EXPECT_EQ(exchange(kept, {200, text}).outcome, EReplyOutcome::Read);
    EXPECT_EQ(BixCache::GetString("Reset", "<none>"), text);
}

TEST_F(BixExchangeTest, DebugLinesNeedTheDebugFlagAndOtherLevelsAreAlwaysWritten) {
    const BixRequest<Record> request{.path = "/user/reset",
                                     .failedLine = {ELevel::Info, "line:failed"},
                                     .receivedLine = {ELevel::Debug, "line:received: "},
                                     .unreadableLine = {ELevel::Warning, "line:unreadable"},
                                     .readLine = {ELevel::Debug, "line:read"}};
    // The three exchanges end as read, unreadable and failed, so each of the four lines has its
    // occasion.
    BixApp& app = placeApp(/*debug=*/false);
    exchange(request, {200, R"({"s":1})"});
    exchange(request, {200, "nope"});
    exchange(request, {0, "", true});
    // Debug lines arrive at the Info level when they are written, so that is the level at which
    // their absence is checked.
    EXPECT_EQ(log.count(LogLevel::Info, R"(line:received: {"s":1})"), 0);
    EXPECT_EQ(log.count(LogLevel::Info, "line:read"), 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "line:unreadable"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "line:failed"), 1);

    // The flag is changed on the app already in place and the same request is used again, so it
    // must be looked up when a line is written.
    app.debug = true;
    log.clear();
    exchange(request, {200, R"({"s":1})"});
    exchange(request, {200, "nope"});
    exchange(request, {0, "", true});
    EXPECT_EQ(log.count(LogLevel::Info, R"(line:received: {"s":1})"), 1);
    // The received line carries the text as it came, including one that then proves unreadable.
    EXPECT_EQ(log.count(LogLevel::Info, "line:received: nope"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "line:read"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "line:unreadable"), 1);
    EXPECT_EQ(log.count(LogLevel::Info, "line:failed"), 1);
    // A failed request's text is not read, so it has no received line of its own.
    EXPECT_EQ(log.count(LogLevel::Info, "line:received: "), 2);
}

TEST_F(BixExchangeTest, TheMethodAndPathAreSentAsDeclared) {
    // last() is the newest request, so each one is checked before the next is sent.
    BixExchange::Send(BixRequest<Record>{.method = EBixMethod::Get, .path = "/catalog/terms"});
    EXPECT_FALSE(web->last()->isPost());
    EXPECT_EQ(web->last()->url(), "https://development.platform.invalid/wsmobile/v1/catalog/terms");
    // No method is named here, so this also pins the default to a post; the form fields must not
    // show up in the address.
    BixExchange::Send(BixRequest<Record>{.path = "/user/reset"}, {{"pi", "7"}, {"psa", "a b"}});
    EXPECT_TRUE(web->last()->isPost());
    EXPECT_EQ(web->last()->url(), "https://development.platform.invalid/wsmobile/v1/user/reset");
}

TEST_F(BixExchangeTest, RunHandsTheRecordOrTheFallbackToEitherShapeOfCallbackOnce) {
    BixApp& app = placeApp();
    const BixRequest<Record> nothing{.path = "/user/reset"};
    // A callback that takes a plain Record needs a request that always has one to hand over, hence
    // the EmptyRecord fallback.
    const BixRequest<Record> empty{.path = "/user/reset", .unread = EUnreadReply::EmptyRecord};
    std::vector<std::optional<Record>> optionals;
    std::vector<Record> records;
    const auto keepOptional = [&](std::optional<Record> r) { optionals.push_back(std::move(r)); };
    const auto keepRecord = [&](Record r) { records.push_back(std::move(r)); };
    using OptionalCallback = Vorsa::Framework::Delegates::SimpleDelegate<std::optional<Record>>;
    using RecordCallback = Vorsa::Framework::Delegates::SimpleDelegate<Record>;

    // The request must go out as soon as the task starts, because last() is answered on the next
    // line, before any step. Each task is answered before the next starts, or last() would point
    // to the wrong request.
    app.startTask(BixExchange::Run(nothing, {}, OptionalCallback(keepOptional)));
    FakeWebClient::succeed(*web->last(), R"({"s":900})");
    app.startTask(BixExchange::Run(nothing, {}, OptionalCallback(keepOptional)));
    FakeWebClient::fail(*web->last());
    app.startTask(BixExchange::Run(empty, {}, RecordCallback(keepRecord)));
    FakeWebClient::fail(*web->last());
    // A callback with no target must be tolerated when the record arrives.
    app.startTask(BixExchange::Run(empty, {}, RecordCallback()));
    FakeWebClient::succeed(*web->last(), R"({"s":900})");
    // The answered tasks get their turn in these steps; the second one would reveal a callback
    // called twice.
    world.step(0.1f);
    world.step(0.1f);

    ASSERT_EQ(optionals.size(), 2u);
    ASSERT_TRUE(optionals[0]);
    EXPECT_EQ(optionals[0]->s, 900);
    EXPECT_FALSE(optionals[1]);
    // Two tasks used the empty request, but only the failed one had a callback to call, so a
    // single record with s 0 is expected.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].s, 0);
}

}  // namespace
