// Tests of the record codec: the JSON form of records (declaration order, "" and [] for absent
// values), the reading rules (missing, unknown and ill-typed members, numbers out of range), the
// float text, nested lists of records, and the three outcomes of reading: record, none and error.
#include "framework/serialization/VorsaSerialization.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Vorsa::Framework::Utils {
namespace {

// The defaulted == used by the records compares member by member, which lets a test compare a
// whole record after reading.
struct LevelProgress {
    std::int32_t collectedStars = 0;
    std::int32_t bestScore = 0;
    float bestTime = 0.0f;
    bool unlocked = false;
    bool operator==(const LevelProgress&) const = default;
};
// The description lists the members in the order of the struct, which is the order of the JSON
// text. Adding a field means adding it here at the same place.
BOOST_DESCRIBE_STRUCT(LevelProgress, (), (collectedStars, bestScore, bestTime, unlocked))

struct GameProgress {
    std::vector<LevelProgress> levelProgressList;
    bool operator==(const GameProgress&) const = default;
};
BOOST_DESCRIBE_STRUCT(GameProgress, (), (levelProgressList))

struct GameSessionData {
    std::string player_id;
    std::int32_t game_id = 0;
    std::vector<std::string> game_info;
    std::string game_data;
    std::string date_start;
    std::string date_end;
    std::string user_agent;
    bool operator==(const GameSessionData&) const = default;
};
BOOST_DESCRIBE_STRUCT(GameSessionData, (),
                      (player_id, game_id, game_info, game_data, date_start, date_end, user_agent))

struct ReportSessionsData {
    std::vector<GameSessionData> game_sessions;
    bool operator==(const ReportSessionsData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ReportSessionsData, (), (game_sessions))

struct ResponseData {
    std::int32_t s = 0;
    std::string m;
    bool operator==(const ResponseData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ResponseData, (), (s, m))

struct TrophiesData : ResponseData {
    std::int32_t trophies = 0;
    bool operator==(const TrophiesData&) const = default;
};
// The base goes in the second argument, so its s and m are written before trophies and are read as
// members of the same object, not as a nested one.
BOOST_DESCRIBE_STRUCT(TrophiesData, (ResponseData), (trophies))

enum class EState : std::int32_t { Idle = 0, Running = 7, Blocked = -2 };

struct PlayerData {
    std::string id;
    std::string username;
    bool operator==(const PlayerData&) const = default;
};
BOOST_DESCRIBE_STRUCT(PlayerData, (), (id, username))

// One field of every supported kind, each with an initial value that no case writes by accident.
struct Probe {
    // The initial values differ from zero, so a member that was wrongly reset shows up as clearly
    // as one that was wrongly read.
    std::int32_t number = 5;
    std::int64_t wide = -6;
    std::uint32_t count = 8;
    float ratio = 0.5f;
    double precise = 0.25;
    bool flag = true;
    std::string text = "initial";
    EState state = EState::Running;
    std::vector<std::int32_t> list = {1, 2};
    // Three optionals start without a value, so for them a null and an ignored value look alike;
    // SignedIn covers the difference.
    std::optional<std::vector<std::string>> maybeList;
    std::optional<std::string> maybeText;
    // Filled at the start, so that reading an object with one of the two members shows whether the
    // other is kept.
    PlayerData player = {"9", "Nine"};
    std::optional<PlayerData> maybePlayer;
    std::vector<std::vector<double>> grid;
    bool operator==(const Probe&) const = default;
};
BOOST_DESCRIBE_STRUCT(Probe, (),
                      (number, wide, count, ratio, precise, flag, text, state, list, maybeList, maybeText,
                       player, maybePlayer, grid))

struct SignedIn {
    // Starts with a value, which is what makes a reset to none visible.
    std::optional<PlayerData> player = PlayerData{"1", "One"};
};
BOOST_DESCRIBE_STRUCT(SignedIn, (), (player))

// Described out of order by mistake.
struct Misdescribed {
    std::int32_t first = 0;
    std::int32_t second = 0;
};
BOOST_DESCRIBE_STRUCT(Misdescribed, (), (second, first))

// A record nested in a class, described inside it.
class Outer {
  public:
    struct Inner {
        std::int32_t value = 0;
        bool operator==(const Inner&) const = default;
        // This form of the macro is placed inside the class and takes the public, protected and
        // private members as separate lists; value is public, the other two are empty.
        BOOST_DESCRIBE_CLASS(Inner, (), (value), (), ())
    };
};

// Reads a text that must give a record. The expectations do not stop the test, so a failed read
// returns a default T and the caller's own comparison fails too, instead of an empty optional
// being dereferenced.
template <class T>
T readRecord(std::string_view text) {
    JsonReadResult<T> result = VorsaSerialization::FromJson<T>(text);
    EXPECT_FALSE(result.isError()) << result.error();
    EXPECT_TRUE(result.record().has_value()) << text;
    return std::move(result).record().value_or(T{});
}

TEST(VorsaSerializationTest, WritesMembersInDeclarationOrder) {
    GameSessionData session;
    session.player_id = "0";
    session.game_id = 12;
    // The list element is a text that happens to contain JSON. It must be written as an escaped
    // string, not as a nested object.
    session.game_info = {R"({"llamado":1,"idioma":"Spanish","creditos":0})"};
    session.date_start = "2019-03-07 09:05:00";
    session.date_end = "2019-03-07 09:15:30";
    session.user_agent = "Android OS 13";
    EXPECT_EQ(
        VorsaSerialization::ToJson(session),
        R"({"player_id":"0","game_id":12,"game_info":["{\"llamado\":1,\"idioma\":\"Spanish\",\"creditos\":0}"],)"
        R"("game_data":"","date_start":"2019-03-07 09:05:00","date_end":"2019-03-07 09:15:30",)"
        R"("user_agent":"Android OS 13"})");
    // The inner braces initialize the ResponseData base, the 3 the struct's own member.
    EXPECT_EQ(VorsaSerialization::ToJson(TrophiesData{{1000, "ok"}, 3}),
              R"({"s":1000,"m":"ok","trophies":3})");
    EXPECT_EQ(VorsaSerialization::ToJson(Outer::Inner{4}), R"({"value":4})");
}

TEST(VorsaSerializationTest, TellsWhetherADescriptionFollowsDeclarationOrder) {
    EXPECT_TRUE(describesMembersInDeclarationOrder<Probe>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<GameSessionData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<TrophiesData>());
    // The struct declares first before second but describes them the other way round.
    EXPECT_FALSE(describesMembersInDeclarationOrder<Misdescribed>());
}

TEST(VorsaSerializationTest, WritesAbsentValuesAsTheirEmptyForm) {
    EXPECT_EQ(
        VorsaSerialization::ToJson(GameSessionData{}),
        R"({"player_id":"","game_id":0,"game_info":[],"game_data":"","date_start":"","date_end":"","user_agent":""})");
    // The three optionals stay absent. An absent record is written as an object with default
    // members, an absent list as [] and an absent text as "", so absence does not survive a round
    // trip: these forms read back as present but empty values.
    Probe probe;
    probe.list.clear();
    EXPECT_EQ(
        VorsaSerialization::ToJson(probe),
        R"({"number":5,"wide":-6,"count":8,"ratio":0.5,"precise":0.25,"flag":true,"text":"initial","state":7,)"
        R"("list":[],"maybeList":[],"maybeText":"","player":{"id":"9","username":"Nine"},)"
        R"("maybePlayer":{"id":"","username":""},"grid":[]})");
}

TEST(VorsaSerializationTest, RoundTripsEveryKindOfField) {
    // Each field gets a value other than its initial one; a field that was skipped in writing or
    // reading would come back with the initial value and break the comparison.
    Probe probe;
    probe.number = std::numeric_limits<std::int32_t>::min();
    probe.wide = std::numeric_limits<std::int64_t>::max();
    probe.count = std::numeric_limits<std::uint32_t>::max();
    probe.ratio = 60.016666f;
    // The sum is not exactly 0.3 as a double, so dropping its last digits would change the value.
    probe.precise = 0.1 + 0.2;
    probe.flag = false;
    // Covers the characters JSON has to escape and characters of two and four UTF-8 bytes. The
    // space after \x07 is needed: a hex escape takes every hex digit that follows, so the c of
    // "caf" would become part of it.
    probe.text = "quote\" backslash\\ newline\n tab\t bell\x07 caf\xC3\xA9 \xF0\x9F\x98\x80";
    probe.state = EState::Blocked;
    probe.list = {std::numeric_limits<std::int32_t>::max(), 0, -1};
    // The optionals need values here, since an absent one would come back as present and empty.
    probe.maybeList = std::vector<std::string>{"a", ""};
    probe.maybeText = "present";
    probe.player = {"17", "Ana"};
    probe.maybePlayer = PlayerData{"18", "Luis"};
    // Includes an empty inner list, and 1e-300, which a float could not hold.
    probe.grid = {{1.5, -2.0}, {}, {1e-300}};
    EXPECT_EQ(readRecord<Probe>(VorsaSerialization::ToJson(probe)), probe);
}

TEST(VorsaSerializationTest, RoundTripsNestedListsOfRecords) {
    ReportSessionsData cache;
    for (int i = 0; i < 3; ++i) {
        GameSessionData session;
        session.player_id = std::to_string(40 + i);
        session.game_id = i;
        // The sessions get 0, 1 and 2 lines, so an empty list inside a nested record is covered as
        // well.
        for (int line = 0; line < i; ++line) {
            // The text already contains backslashes and quotes, which are escaped once more on
            // writing and must come back unchanged.
            session.game_info.push_back(R"({"llamado":3,"tiempo":12.5,"texto":"a \"b\"\n"})");
        }
        session.game_data = R"({"maxLevel":1,"stars0":2})";
        cache.game_sessions.push_back(session);
    }
    const std::string text = VorsaSerialization::ToJson(cache);
    EXPECT_EQ(readRecord<ReportSessionsData>(text), cache);

    GameProgress progress;
    progress.levelProgressList = {{3, 120, 41.25f, true}, {0, 0, 0.0f, false}};
    EXPECT_EQ(
        VorsaSerialization::ToJson(progress),
        R"({"levelProgressList":[{"collectedStars":3,"bestScore":120,"bestTime":41.25,"unlocked":true},)"
        R"({"collectedStars":0,"bestScore":0,"bestTime":0,"unlocked":false}]})");
    EXPECT_EQ(readRecord<GameProgress>(VorsaSerialization::ToJson(progress)), progress);
}

TEST(VorsaSerializationTest, FloatsAreWrittenInTheShortestTextAndReadBackExactly) {
    // Eight digits are enough to identify this float; widened to a double it would print more.
    EXPECT_EQ(VorsaSerialization::ToJson(LevelProgress{0, 0, 60.016666f, false}),
              R"({"collectedStars":0,"bestScore":0,"bestTime":60.016666,"unlocked":false})");
    // A whole value is written without a decimal point, and reads back as a float all the same.
    EXPECT_EQ(VorsaSerialization::ToJson(LevelProgress{0, 0, 5.0f, false}),
              R"({"collectedStars":0,"bestScore":0,"bestTime":5,"unlocked":false})");
    // JSON has no infinity, so 0 is written; such a value does not survive a round trip.
    EXPECT_EQ(VorsaSerialization::ToJson(LevelProgress{0, 0, std::numeric_limits<float>::infinity(), false}),
              R"({"collectedStars":0,"bestScore":0,"bestTime":0,"unlocked":false})");

    std::vector<float> values = {7.038531e-26f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::denorm_min()};
    // Steps through the bit patterns of floats, from the smallest positive one up to those below
    // negative infinity: about 40,900 samples of both signs and all magnitudes. The limit is far
    // enough below 2^32 for the last addition not to wrap around.
    for (std::uint32_t bits = 1; bits < 0xFF800000u; bits += 104729) {
        // All exponent bits set means infinity or NaN, which have no JSON number.
        if ((bits & 0x7F800000u) != 0x7F800000u) {
            values.push_back(std::bit_cast<float>(bits));
        }
    }
    for (const float value : values) {
        const std::string text = VorsaSerialization::ToJson(LevelProgress{0, 0, value, false});
        const float read = readRecord<LevelProgress>(text).bestTime;
        // Comparing the bits is stricter than ==, which treats 0 and -0 as equal. The assertion
        // stops at the first bad value instead of reporting thousands.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(VorsaSerializationTest, MissingMembersKeepInitialValuesAndUnknownOnesAreIgnored) {
    Probe expected;
    // The expected record starts from the initial values, so the comparison also proves that the
    // other members were left alone. Within player, username becomes "Eva" while id keeps its "9".
    expected.number = 11;
    expected.player.username = "Eva";
    EXPECT_EQ(readRecord<Probe>(R"({"unknown":{"deep":[1,{"x":null}]},"player":{"username":"Eva","age":3},)"
                                R"("number":11,"extra":"x"})"),
              expected);
    EXPECT_EQ(readRecord<Probe>("{}"), Probe{});
    // The members come in another order than the description, and m is missing and stays empty.
    EXPECT_EQ(readRecord<TrophiesData>(R"({"trophies":2,"s":1000})"), (TrophiesData{{1000, ""}, 2}));
    EXPECT_EQ(readRecord<Outer::Inner>(R"({"value":-4})"), Outer::Inner{-4});
}

TEST(VorsaSerializationTest, ReadsEachMemberByItsRules) {
    // An empty change means that the value does not fit and the member keeps its initial value:
    // 2147483648 is one above the largest 32-bit integer, so number stays 5. What counts is the
    // value, not the spelling: 3.0 and 1e2 are whole numbers, 3.5 is not. 1e39 is too large for a
    // float, and 1e400 even for a double.
    const struct {
        const char* json;
        std::function<void(Probe&)> change;  // from the initial Probe to the expected one
    } cases[] = {
        // Integers: whole numbers in range only.
        {R"({"number":2147483647})", [](Probe& p) { p.number = 2147483647; }},
        {R"({"number":-2147483648})", [](Probe& p) { p.number = std::numeric_limits<std::int32_t>::min(); }},
        {R"({"number":2147483648})", [](Probe&) {}},
        {R"({"number":-2147483649})", [](Probe&) {}},
        {R"({"number":3.0})", [](Probe& p) { p.number = 3; }},
        {R"({"number":1e2})", [](Probe& p) { p.number = 100; }},
        {R"({"number":3.5})", [](Probe&) {}},
        {R"({"number":"7"})", [](Probe&) {}},
        {R"({"number":true})", [](Probe&) {}},
        {R"({"number":null})", [](Probe&) {}},
        {R"({"wide":9223372036854775807})",
         [](Probe& p) { p.wide = std::numeric_limits<std::int64_t>::max(); }},
        {R"({"wide":-9223372036854775808})",
         [](Probe& p) { p.wide = std::numeric_limits<std::int64_t>::min(); }},
        {R"({"wide":9223372036854775808})", [](Probe&) {}},
        {R"({"wide":9.3e18})", [](Probe&) {}},
        {R"({"count":4294967295})", [](Probe& p) { p.count = 4294967295u; }},
        {R"({"count":-1})", [](Probe&) {}},
        // Enums by their underlying integer.
        {R"({"state":-2})", [](Probe& p) { p.state = EState::Blocked; }},
        {R"({"state":"Idle"})", [](Probe&) {}},
        // Floating point from any number in range.
        {R"({"ratio":2})", [](Probe& p) { p.ratio = 2.0f; }},
        {R"({"ratio":-1.25e-3})", [](Probe& p) { p.ratio = -1.25e-3f; }},
        {R"({"ratio":1e39})", [](Probe&) {}},
        {R"({"ratio":1e400})", [](Probe&) {}},
        {R"({"ratio":"1.5"})", [](Probe&) {}},
        {R"({"precise":18446744073709551615})", [](Probe& p) { p.precise = 18446744073709551615.0; }},
        // Bools only from true and false.
        {R"({"flag":false})", [](Probe& p) { p.flag = false; }},
        {R"({"flag":0})", [](Probe&) {}},
        {R"({"flag":"false"})", [](Probe&) {}},
        // Texts: strings, and null as the empty text.
        {R"({"text":"caf\u00e9"})", [](Probe& p) { p.text = "caf\xC3\xA9"; }},
        {R"({"text":null})", [](Probe& p) { p.text.clear(); }},
        {R"({"text":5})", [](Probe&) {}},
        {R"({"text":["x"]})", [](Probe&) {}},
        // Lists: arrays, null as the empty list, ill-typed elements left default.
        {R"({"list":[4,"x",6.5,7]})",
         [](Probe& p) {
             // The text and the 6.5 do not fit an integer. Their places are kept with the default
             // 0, so the elements after them do not move.
             p.list = {4, 0, 0, 7};
         }},
        {R"({"list":[]})", [](Probe& p) { p.list.clear(); }},
        {R"({"list":null})", [](Probe& p) { p.list.clear(); }},
        {R"({"list":{"0":1}})", [](Probe&) {}},
        {R"({"list":3})", [](Probe&) {}},
        {R"({"grid":[[1],"row",[2,3]]})",
         [](Probe& p) {
             // The same rule one level down: the text in the place of a row leaves an empty row.
             p.grid = {{1.0}, {}, {2.0, 3.0}};
         }},
        // Optionals: the value when it fits, none for null, unchanged otherwise.
        {R"({"maybeList":["a"]})", [](Probe& p) { p.maybeList = std::vector<std::string>{"a"}; }},
        {R"({"maybeList":[]})", [](Probe& p) { p.maybeList = std::vector<std::string>{}; }},
        {R"({"maybeList":null})", [](Probe&) {}},
        {R"({"maybeList":"a"})", [](Probe&) {}},
        {R"({"maybeText":""})", [](Probe& p) { p.maybeText = ""; }},
        {R"({"maybeText":7})", [](Probe&) {}},
        {R"({"maybePlayer":{"id":"3"}})",
         [](Probe& p) {
             // The optional was empty, so the object is read into a default PlayerData, whose
             // username is "" and not the "Nine" of player.
             p.maybePlayer = PlayerData{"3", ""};
         }},
        {R"({"maybePlayer":null})", [](Probe&) {}},
        {R"({"maybePlayer":[]})", [](Probe&) {}},
        // Nested records: objects only, member by member.
        {R"({"player":{"id":"1"}})", [](Probe& p) { p.player.id = "1"; }},
        {R"({"player":null})", [](Probe&) {}},
        {R"({"player":"1"})", [](Probe&) {}},
        {R"({"player":{"id":1,"username":"Bo"}})", [](Probe& p) { p.player.username = "Bo"; }},
        // A repeated member counts once, with its last value.
        {R"({"number":1,"number":2})", [](Probe& p) { p.number = 2; }},
    };
    for (const auto& [json, change] : cases) {
        Probe expected;
        change(expected);
        // readRecord also expects that no error is reported, so in this default reading an
        // ill-typed member does not spoil the record.
        EXPECT_EQ(readRecord<Probe>(json), expected) << json;
    }
}

TEST(VorsaSerializationTest, AnOptionalThatStartsPresentIsFilledOrResetByNull) {
    // The value already present is filled in: username changes and id keeps its "1". Null removes
    // the value, while false does not fit and leaves it as it was.
    EXPECT_EQ(readRecord<SignedIn>(R"({"player":{"username":"Uno"}})").player, (PlayerData{"1", "Uno"}));
    EXPECT_EQ(readRecord<SignedIn>(R"({"player":null})").player, std::nullopt);
    EXPECT_EQ(readRecord<SignedIn>(R"({"player":false})").player, (PlayerData{"1", "One"}));
}

TEST(VorsaSerializationTest, EmptyTextAndNullGiveNone) {
    // A text with nothing but white space counts as empty, and null may have space around it.
    for (const char* text : {"", "  \r\n", "null", " null "}) {
        const auto result = VorsaSerialization::FromJson<ResponseData>(text);
        // None is an outcome of its own, so a caller that checks isError() alone still has to
        // expect a missing record.
        EXPECT_TRUE(result.isNone()) << text;
        EXPECT_FALSE(result.isError()) << text;
        EXPECT_FALSE(result.record().has_value()) << text;
    }
}

TEST(VorsaSerializationTest, TextThatIsNotARecordIsAnError) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "not JSON"},
        {"<html>502 Bad Gateway</html>", "not JSON"},
        {R"({"s":200,"m":"ok",})", "not JSON"},
        {R"({"s":200}{"s":201})", "not JSON"},
        {R"({"s":200,"m":"ok")", "not JSON"},
        {"[1,2]", "expected a JSON object, found an array"},
        {"42", "expected a JSON object, found a number"},
        {R"("text")", "expected a JSON object, found a string"},
        {"true", "expected a JSON object, found a bool"},
    };
    for (const auto& [text, error] : cases) {
        const auto result = VorsaSerialization::FromJson<ResponseData>(text);
        EXPECT_TRUE(result.isError()) << text;
        EXPECT_FALSE(result.isNone()) << text;
        EXPECT_FALSE(result.record().has_value()) << text;
        // Looks for a part of the message, so wording around it, such as a position, may change
        // freely.
        EXPECT_NE(result.error().find(error), std::string::npos) << text << " -> " << result.error();
    }
}

// A strict read, the rule of the platform's own files: a text that parses but is not the record is
// an error that says where, while what a lenient read accepts as fitting still reads.
TEST(VorsaSerializationTest, AStrictReadRejectsTextsOfTheWrongShape) {
    // Unknown members and null for a list or a text are still accepted. An error gives the path to
    // the value with indexes from 0: in [{},7] the 7 is game_sessions[1]. A repeated member, at
    // the top or in a nested record, is an error here, whereas the default reading takes its last
    // value.
    const struct {
        const char* text;
        const char* error;  // "" when the text is the record
    } cases[] = {
        {R"({"game_sessions":[{"player_id":"7","game_info":["a"]}],"extra":1})", ""},
        {R"({"game_sessions":null})", ""},
        {R"({"game_sessions":[{"player_id":null}]})", ""},
        {R"({"game_sessions":{}})", "game_sessions: expected an array, found an object"},
        {R"({"game_sessions":5})", "game_sessions: expected an array, found a number"},
        {R"({"game_sessions":[{},7]})", "game_sessions[1]: expected an object, found a number"},
        {R"({"game_sessions":[[]]})", "game_sessions[0]: expected an object, found an array"},
        {R"({"game_sessions":[{"game_id":"12"}]})",
         "game_sessions[0].game_id: expected a whole number in range, found a string"},
        {R"({"game_sessions":[{"game_info":["a",3]}]})",
         "game_sessions[0].game_info[1]: expected a string, found a number"},
        {R"({"game_sessions":[],"game_sessions":[{}]})", "a member is named twice"},
        {R"({"game_sessions":[{"player_id":"1","player_id":"2"}]})", "a member is named twice"},
    };
    for (const auto& [text, error] : cases) {
        const auto result =
            VorsaSerialization::FromJson<ReportSessionsData>(text, VorsaSerialization::Shape::Strict);
        // An empty error text marks the rows that must be read; without this branch find("") would
        // match any message.
        if (std::string(error).empty()) {
            EXPECT_FALSE(result.isError()) << text << " -> " << result.error();
            EXPECT_TRUE(result.record().has_value()) << text;
        } else {
            EXPECT_TRUE(result.isError()) << text;
            EXPECT_FALSE(result.record().has_value()) << text;
            EXPECT_NE(result.error().find(error), std::string::npos) << text << " -> " << result.error();
        }
    }
}

TEST(VorsaSerializationTest, InvalidUtf8InATextIsRepairedOnWriting) {
    GameSessionData session;
    // The byte FF cannot occur in UTF-8. The space after it also ends the hex escape, which would
    // otherwise take in the b of "byte".
    session.game_info = {"ok", "bad \xFF byte"};
    const auto read = readRecord<GameSessionData>(VorsaSerialization::ToJson(session));
    // The bad byte comes back as U+FFFD, the replacement character, whose UTF-8 form is EF BF BD.
    // The rest of the text and the other element are unchanged.
    EXPECT_EQ(read.game_info, (std::vector<std::string>{"ok", "bad \xEF\xBF\xBD byte"}));
}

}  // namespace
}  // namespace Vorsa::Framework::Utils
