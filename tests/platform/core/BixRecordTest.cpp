// BIX_RECORD: the members it declares are the members it describes, in order, each with its given
// initial value or empty; a record without constructors stays an aggregate, so that callers can build
// it with braces, and a record nested in a class can be made by std::optional::emplace and the like.
// Every record of the platform writes each of its members once, under its name and in its place, as
// the web service, the platform's app and the files already written expect, and reads them all back.
#include "framework/serialization/RecordJsonTraits.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixRecord.h"

#include <gtest/gtest.h>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Utils::RecordList;
using Vorsa::Framework::Utils::RecordOptional;
using Vorsa::Framework::Utils::VorsaSerialization;

// A record with a single text, small enough that a list element can be written as {"a"} and
// appears as {"id":"a"} in the JSON.
struct Inner {
    BIX_RECORD(Inner, (std::string, id))
};

struct Sample {
    // Each entry gives type, name and, where there is one, an initial value. m and list have none,
    // so they start as an empty text and an empty optional. The order of the entries is both the
    // order of the braces that build a Sample and the order of the keys in its JSON.
    BIX_RECORD(Sample, (std::int32_t, s, 0), (std::string, m), (std::optional<std::vector<Inner>>, list),
               (bool, flag, false), (double, ratio, 0.25))
};

// The braces that build a Sample below depend on this: a constructor declared by the macro would
// end the aggregate and turn the positional values into constructor arguments.
static_assert(std::is_aggregate_v<Sample>);
// SetEveryMember fills an optional through emplace() without arguments, which needs a default
// constructor that is usable where the optional is declared.
static_assert(std::is_default_constructible_v<BixApp::PlayerData>);
static_assert(std::is_default_constructible_v<BixApp::VersionData>);

TEST(BixRecordTest, TheMembersAreDeclaredWithTheirInitialValuesAndDescribedInOrder) {
    // A const object without braces compiles because the numbers and the flag have initial values
    // and the other members have default constructors. Dropping the 0 of s would make this line an
    // error.
    const Sample empty;
    EXPECT_EQ(empty.s, 0);
    EXPECT_FALSE(empty.flag);
    EXPECT_FALSE(empty.list);
    EXPECT_EQ(empty.ratio, 0.25);
    // An optional list that holds nothing is written as [], not as null or left out. The ratio
    // 0.25 is an exact binary fraction, so both the comparison above and the printed digits are
    // exact.
    EXPECT_EQ(VorsaSerialization::ToJson(empty), R"({"s":0,"m":"","list":[],"flag":false,"ratio":0.25})");

    const Sample built{7, "OK", std::vector<Inner>{{"a"}, {"b"}}, true, 0.5};
    const std::string text = VorsaSerialization::ToJson(built);
    EXPECT_EQ(text, R"({"s":7,"m":"OK","list":[{"id":"a"},{"id":"b"}],"flag":true,"ratio":0.5})");
    // The strict read has to accept what ToJson wrote. The record is asserted before it is
    // dereferenced, and writing it again compares the members without an operator== on the
    // records.
    const auto read = VorsaSerialization::FromJson<Sample>(text, VorsaSerialization::Shape::Strict);
    ASSERT_TRUE(read.record());
    EXPECT_EQ(VorsaSerialization::ToJson(*read.record()), text);
}

// Sets every member of a record: a text to its member's name, a number to its place in its record
// (from 1), a flag to true, a list to one such element and an optional to such a value. The JSON of
// the record then shows each member's name next to the value that was put in it.
template <class T>
void SetEveryMember(T& value, const std::string& name, int place) {
    // The order of the branches matters: bool is an arithmetic type as well, so it is tested
    // before the numbers. Through the number branch a flag would be true just for a place other
    // than 0.
    if constexpr (std::is_same_v<T, std::string>) {
        value = name;
    } else if constexpr (std::is_same_v<T, bool>) {
        value = true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = static_cast<T>(place);
    } else if constexpr (RecordList<T>) {
        // Name and place pass on unchanged, so a list of texts holds its own name: game_info
        // becomes ["game_info"]. An element that is a record ignores both and numbers its members
        // itself.
        value.resize(1);
        SetEveryMember(value.front(), name, place);
    } else if constexpr (RecordOptional<T>) {
        // The value has to exist before it is dereferenced in the recursive call.
        value.emplace();
        SetEveryMember(*value, name, place);
    } else {
        int member = 0;
        // The counter is raised before each call, so the first member gets 1. A nested record
        // starts a count of its own: in ReportSessionsData the game_id of the session is 2, its
        // place in GameSessionData. The walk covers public members in the order in which they are
        // described.
        boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
            [&](auto described) { SetEveryMember(value.*described.pointer, described.name, ++member); });
    }
}

// Hides the record's type behind two function pointers, so that records of different types can be
// the values of one parameterized suite.
struct RecordCase {
    std::string name;
    std::string json;  // of the record with every member set
    std::string (*written)();
    // The text read strictly into the record and written again; "<unreadable>" when it is refused.
    std::string (*readAndWritten)(const std::string& text);

    // T is used just inside the two lambdas, which capture nothing and therefore convert to plain
    // function pointers. A capture there would no longer compile.
    template <class T>
    static RecordCase Of(std::string name, std::string json) {
        // The values fill name, json, written and readAndWritten by position, so a change in the
        // order of the members has to be repeated here.
        return {std::move(name), std::move(json),
                [] {
                    T record{};
                    // The name and the place given here are not used: T is a record, so the last
                    // branch runs and supplies both for its members.
                    SetEveryMember(record, "", 0);
                    return VorsaSerialization::ToJson(record);
                },
                [](const std::string& text) {
                    const auto read =
                        VorsaSerialization::FromJson<T>(text, VorsaSerialization::Shape::Strict);
                    // The text for a refusal is not JSON and so equals none of the expected texts.
                    // A refusal thus fails the comparison with a readable message instead of
                    // dereferencing nothing.
                    return read.record() ? VorsaSerialization::ToJson(*read.record()) : "<unreadable>";
                }};
    }
};

// GoogleTest finds this operator when it prints the parameter of a failed case; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const RecordCase& c) {
    return out << c.name;
}

class PlatformRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(PlatformRecordTest, WritesEachMemberOnceInItsPlaceAndReadsItBack) {
    const RecordCase& c = GetParam();
    // The fixed text catches a member that is missing, misnamed or out of place when written. The
    // round trip after it catches one the reader loses, which would come back with its initial
    // value and change the second text.
    EXPECT_EQ(c.written(), c.json);
    EXPECT_EQ(c.readAndWritten(c.json), c.json);
}

// The numbers in the texts pin the order: in RecoverProcessBeginData, s is 1, m 2, qs 3, n1 to n4
// are 4 to 7, a1 to a3 are 8 to 10, and tq is 11. A member added in front of tq would change that
// 11. The last argument names each test after its record, so the names have to be unique and fit
// for an identifier.
INSTANTIATE_TEST_SUITE_P(
    Records, PlatformRecordTest,
    ::testing::Values(
        RecordCase::Of<BixApp::PlayerData>(
            "PlayerData", R"({"id":"id","username":"username","password":"password","avatar":"avatar",)"
                          R"("edad":"edad","status":"status"})"),
        RecordCase::Of<BixApp::AppData>(
            "AppData", R"({"id":"id","slug":"slug","title":"title","brief":"brief","imagename":"imagename",)"
                       R"("appstore":"appstore","googleplay":"googleplay","windows_store":"windows_store",)"
                       R"("apk":"apk","icon":"icon","ios_version":"ios_version",)"
                       R"("android_version":"android_version","windows_version":"windows_version"})"),
        RecordCase::Of<BixApp::GameData>("GameData",
                                         R"({"s":1,"m":"m","game_data":"game_data","date_end":"date_end"})"),
        RecordCase::Of<BixApp::GameSessionData>(
            "GameSessionData", R"({"player_id":"player_id","game_id":2,"game_info":["game_info"],)"
                               R"("game_data":"game_data","date_start":"date_start","date_end":"date_end",)"
                               R"("user_agent":"user_agent"})"),
        RecordCase::Of<BixApp::ReportSessionsData>(
            "ReportSessionsData",
            R"({"game_sessions":[{"player_id":"player_id","game_id":2,"game_info":["game_info"],)"
            R"("game_data":"game_data","date_start":"date_start","date_end":"date_end",)"
            R"("user_agent":"user_agent"}]})"),
        RecordCase::Of<BixApp::ReportSessionsResultData>(
            "ReportSessionsResultData", R"({"s":1,"m":"m","processed":3,"noprocessed":4,"trophies":5})"),
        RecordCase::Of<BixApp::UserLoginData>(
            "UserLoginData",
            R"({"s":1,"m":"m","player_data":{"id":"id","username":"username","password":"password",)"
            R"("avatar":"avatar","edad":"edad","status":"status"}})"),
        RecordCase::Of<BixApp::UserRegistrationData>(
            "UserRegistrationData",
            R"({"s":1,"m":"m","player_data":{"id":"id","username":"username","password":"password",)"
            R"("avatar":"avatar","edad":"edad","status":"status"}})"),
        RecordCase::Of<BixApp::LoggedUserData>(
            "LoggedUserData", R"({"playerData":{"id":"id","username":"username","password":"password",)"
                              R"("avatar":"avatar","edad":"edad","status":"status"},)"
                              R"("date_lastLogin":"date_lastLogin"})"),
        RecordCase::Of<BixApp::QuestionData>("QuestionData",
                                             R"({"id":"id","question":"question","status":"status"})"),
        RecordCase::Of<BixApp::AnswerData>("AnswerData",
                                           R"({"id":"id","answer":"answer","status":"status"})"),
        RecordCase::Of<BixApp::RecoverProcessBeginData>(
            "RecoverProcessBeginData",
            R"({"s":1,"m":"m","qs":[{"id":"id","question":"question","status":"status"}],)"
            R"("n1":[{"id":"id","answer":"answer","status":"status"}],"n2":[{"id":"id",)"
            R"("answer":"answer","status":"status"}],"n3":[{"id":"id","answer":"answer",)"
            R"("status":"status"}],"n4":[{"id":"id","answer":"answer","status":"status"}],)"
            R"("a1":[{"id":"id","answer":"answer","status":"status"}],"a2":[{"id":"id",)"
            R"("answer":"answer","status":"status"}],"a3":[{"id":"id","answer":"answer",)"
            R"("status":"status"}],"tq":11})"),
        RecordCase::Of<BixApp::RecoverProcessEndData>(
            "RecoverProcessEndData",
            R"({"s":1,"m":"m","player_data":{"id":"id","username":"username","password":"password",)"
            R"("avatar":"avatar","edad":"edad","status":"status"}})"),
        RecordCase::Of<BixApp::PasswordResetData>("PasswordResetData", R"({"s":1,"m":"m"})"),
        RecordCase::Of<BixApp::TermsData>(
            "TermsData", R"({"s":1,"m":"m","terms":"terms","terms_en":"terms_en","terms_fr":"terms_fr"})"),
        RecordCase::Of<BixApp::PrivacyData>("PrivacyData",
                                            R"({"s":1,"m":"m","privacy":"privacy","privacy_en":"privacy_en",)"
                                            R"("privacy_fr":"privacy_fr"})"),
        RecordCase::Of<BixApp::SecurityCuestionData>(
            "SecurityCuestionData",
            R"({"s":1,"m":"m","cat_question":[{"id":"id","question":"question","status":"status"}]})"),
        RecordCase::Of<BixApp::RecommendationsOnline>(
            "RecommendationsOnline",
            R"({"icon":"icon","id":"id","imagename":"imagename","link_descarga":"link_descarga",)"
            R"("mobile_icon":"mobile_icon","title":"title"})"),
        RecordCase::Of<BixApp::RecommendationsOnlineData>(
            "RecommendationsOnlineData",
            R"({"s":1,"m":"m","list_recom":[{"icon":"icon","id":"id","imagename":"imagename",)"
            R"("link_descarga":"link_descarga","mobile_icon":"mobile_icon","title":"title"}]})"),
        RecordCase::Of<BixApp::TrophiesData>("TrophiesData", R"({"s":1,"m":"m","trophies":3})"),
        RecordCase::Of<BixApp::VersionData>(
            "VersionData", R"({"appstore":"appstore","ios_version":"ios_version","googleplay":"googleplay",)"
                           R"("android_version":"android_version","windows_store":"windows_store",)"
                           R"("windows_version":"windows_version"})"),
        RecordCase::Of<BixApp::GameVersionUpdateData>(
            "GameVersionUpdateData",
            R"({"s":1,"m":"m","version":[{"appstore":"appstore","ios_version":"ios_version",)"
            R"("googleplay":"googleplay","android_version":"android_version",)"
            R"("windows_store":"windows_store","windows_version":"windows_version"}]})")),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
