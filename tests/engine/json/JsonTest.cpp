// Tests of the engine's JSON encoder and decoder: numbers written as a person writes them, tables in
// insertion order, decoded numbers as doubles, and texts that are not JSON decoded to none.
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine::json {
namespace {

// Builds JsonValue, JsonTable and JsonList values in memory and compares the text from
// Json::Encode, then goes the other way through Json::Decode, which answers with an optional value
// and, when asked, a reason. Encoding keeps integers as integers, while decoding turns numbers
// into doubles, so the two directions are not mirror images in kind. Accessors return an empty
// optional or a null pointer for the wrong kind, which is why the tests assert the pointer before
// they read through it.
TEST(JsonTest, EncodesAnActivityRecordInInsertionOrderWithPlainNumbers) {
    const std::int32_t level = 3;
    const float timePlayed = 60.016666f;
    const std::int32_t numSums = 4;
    JsonTable record;
    record.set("llamado", 3);
    record.set("nivel", level);
    record.set("tiempo", timePlayed);
    record.set("tiempoSuma", timePlayed / static_cast<float>(numSums));
    record.set("tiempoTotal", 75.0f);
    record.set("idioma", "Espa\xC3\xB1ol");
    EXPECT_EQ(Json::Encode(record),
              R"({"llamado":3,"nivel":3,"tiempo":60.016666,"tiempoSuma":15.004167,"tiempoTotal":75,)"
              "\"idioma\":\"Espa\xC3\xB1ol\"}");
}

// Integers at the edges of their types are written in full, without passing through a double,
// which could not hold 9223372036854775807 exactly. JSON has no way to write NaN, so it becomes 0.
// A float is written with the digits that suit a float: 1e-3f gives 0.001, not the longer digits
// of the same value widened to double.
TEST(JsonTest, EncodesEveryKindOfValue) {
    const struct {
        JsonValue value;
        const char* text;
    } cases[] = {
        {JsonValue(), "null"},
        {true, "true"},
        {false, "false"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::uint32_t{4000000000u}, "4000000000"},
        {1.9, "1.9"},
        {1e-3f, "0.001"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {"say \"hi\"\n", R"("say \"hi\"\n")"},
        {JsonList{}, "[]"},
        {JsonTable{}, "{}"},
        {JsonList{1, "two", JsonList{3.5}, JsonTable{{"k", nullptr}}}, R"([1,"two",[3.5],{"k":null}])"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Json::Encode(value), text);
    }
}

TEST(JsonTest, SettingAKnownKeyKeepsItsPlace) {
    // The initializer list follows the same rule as set(): the second "a" replaces the value 1
    // with 3 but leaves the key in first place, so the table holds two members, not three.
    JsonTable table{{"a", 1}, {"b", 2}, {"a", 3}};
    table.set("c", 4);
    // A new value may be of another kind; "b" goes from a number to a string and still stands
    // before "c".
    table.set("b", "x");
    EXPECT_EQ(Json::Encode(table), R"({"a":3,"b":"x","c":4})");
    const JsonValue* b = table.find("b");
    ASSERT_NE(b, nullptr);
    const std::string* text = b->asString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "x");
    // A key that is not in the table gives a null pointer, not a null value.
    EXPECT_EQ(table.find("z"), nullptr);
}

// The last member is 2^53 + 1, which no double can hold; it lies halfway between two doubles and
// rounds to the even one, 9007199254740992.
TEST(JsonTest, DecodesEveryNumberAsADouble) {
    const auto decoded =
        Json::Decode(R"({"maxLevel":1,"stars0":2,"stars1":1.9,"stars2":-1.5,"big":9007199254740993})");
    ASSERT_TRUE(decoded.has_value());
    const JsonTable* table = decoded->asTable();
    ASSERT_NE(table, nullptr);
    const struct {
        const char* key;
        double value;
    } members[] = {
        {"maxLevel", 1.0}, {"stars0", 2.0}, {"stars1", 1.9}, {"stars2", -1.5}, {"big", 9007199254740992.0}};
    for (const auto& [key, value] : members) {
        const JsonValue* member = table->find(key);
        ASSERT_NE(member, nullptr) << key;
        // Even 1 and 2, written without a fraction, must have the kind Double. A JsonValue made
        // from an int in code has the kind Integer instead, so code that looks at kind() sees a
        // difference that asNumber() hides.
        EXPECT_EQ(member->kind(), JsonValue::Kind::Double) << key;
        EXPECT_EQ(member->asNumber(), value) << key;
    }
}

TEST(JsonTest, DecodesStructureStringsAndMemberOrder) {
    const auto decoded =
        Json::Decode(R"( {"z":[true,null,"caf\u00e9 \ud83d\ude00"],"a":{"q":"line\n\"two\""},"m":false} )");
    ASSERT_TRUE(decoded.has_value());
    const JsonValue expected = JsonTable{
        {"z", JsonList{true, nullptr, "caf\xC3\xA9 \xF0\x9F\x98\x80"}},
        {"a", JsonTable{{"q", "line\n\"two\""}}},
        {"m", false},
    };
    EXPECT_EQ(*decoded, expected);
    // Encoding again shows the member order z, a, m, which is not alphabetical, and that
    // characters beyond ASCII are written as UTF-8, not as escapes.
    EXPECT_EQ(Json::Encode(*decoded), R"({"z":[true,null,"café 😀"],"a":{"q":"line\n\"two\""},"m":false})");
}

TEST(JsonTest, DecodedTextEncodesBackToTheSameValue) {
    const JsonValue original =
        JsonTable{{"text", "tab\tquote\"back\\slash\x01"}, {"n", 0.1}, {"list", JsonList{-2.5, ""}}};
    const auto decoded = Json::Decode(Json::Encode(original));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, original);
}

TEST(JsonTest, RepeatedKeysDecodeToTheLastValue) {
    const auto decoded = Json::Decode(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(decoded.has_value());
    const JsonTable* table = decoded->asTable();
    ASSERT_NE(table, nullptr);
    // The repeated key counts once, so three written members make a table of two.
    EXPECT_EQ(table->size(), 2u);
    const JsonValue* a = table->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->asNumber(), 3.0);
}

// The texts range from nothing at all, through a missing value and a second object after the
// first, to a raw control character inside a string, which JSON allows only as an escape.
TEST(JsonTest, TextThatIsNotJsonDecodesToNoneWithAReason) {
    for (const char* text : {"", "   ", "{", R"({"maxLevel":})", "maxLevel=1", R"({"a":1}{"b":2})", "[1,2,]",
                             "{\"a\":\"\x01\"}"}) {
        // A fresh string for each text, so that a reason left by the previous one cannot pass for
        // this one's. Blank texts need a reason here as well, although JsonDocument reports them
        // as Empty with no error text.
        std::string error;
        EXPECT_FALSE(Json::Decode(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The error pointer may be left out when the caller does not need the reason.
    EXPECT_FALSE(Json::Decode("{").has_value());
}

// The optional tells failure apart from a decoded null, so callers must test has_value() before
// isNull().
TEST(JsonTest, NullIsAValueNotAFailure) {
    const auto decoded = Json::Decode("null");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->isNull());
}

// Nothing is converted between text and numbers: the string "3" has no number. The one widening is
// from integer to double, so asNumber() serves both numeric kinds.
TEST(JsonTest, AccessorsAnswerOnlyForTheirKind) {
    const JsonValue text = "3";
    EXPECT_EQ(text.asNumber(), std::nullopt);
    EXPECT_EQ(text.asBool(), std::nullopt);
    EXPECT_EQ(text.asTable(), nullptr);
    const JsonValue number = 3;
    EXPECT_EQ(number.kind(), JsonValue::Kind::Integer);
    EXPECT_EQ(number.asNumber(), 3.0);
    EXPECT_EQ(number.asString(), nullptr);
    // 2.5 is exact in binary, so the float and the double compare equal.
    EXPECT_EQ(JsonValue(2.5f).asNumber(), 2.5);
}

}  // namespace
}  // namespace engine::json
