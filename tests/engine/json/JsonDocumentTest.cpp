// Tests of JsonDocument: empty and blank texts, parse errors with their offset, exact doubles where
// Boost.JSON's own reading is off by one unit, the nesting limit, and tolerated stray bytes.
#include "engine/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine::json {
namespace {

// Feeds short literal texts to JsonDocument's constructor, which parses at once, and then reads
// back the outcome through status(), error() and root(). Three outcomes are told apart: Empty,
// NotJson and Value, and the root is looked into only after the status has been asserted. The
// tests share no state, since each document is built from its own text.
TEST(JsonDocumentTest, EmptyAndBlankTextsHoldNoValue) {
    for (const char* text : {"", " ", "\n\t\r ", "\xEF\xBB\xBF"}) {
        const JsonDocument document(text);
        EXPECT_EQ(document.status(), JsonDocument::Status::Empty) << text;
        EXPECT_TRUE(document.root().is_null());
        EXPECT_EQ(document.error(), "");
    }
}

// The offset counts bytes from zero and points at the first byte that cannot continue the text: in
// [1,2,] that is the closing bracket at 5, and in 01 the digit after the complete number 0. A text
// that ends too early reports its own length, as { does with 1.
TEST(JsonDocumentTest, TextsThatAreNotJsonGiveAnErrorWithTheOffset) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "offset 1"},
        {"nope", "offset 0"},
        {R"({"a":1,})", "offset 7"},
        {R"({"a":1} x)", "offset 8"},
        {"[1,2,]", "offset 5"},
        {R"({'a':1})", "offset 1"},
        {R"("unterminated)", "offset 13"},
        {"01", "offset 1"},
        {"NaN", "offset 0"},
    };
    for (const auto& [text, error] : cases) {
        const JsonDocument document(text);
        EXPECT_EQ(document.status(), JsonDocument::Status::NotJson) << text;
        // Only the offset part of the message is looked for, so the rest of its wording may change
        // freely.
        EXPECT_NE(document.error().find(error), std::string::npos) << text << " -> " << document.error();
    }
}

TEST(JsonDocumentTest, DoublesAreReadExactly) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.9", 1.9},
        {"0.30000000000000004", 0.1 + 0.2},
        {"2.1829489720880483e+41", 2.1829489720880483e+41},  // Boost.JSON 1.81 alone reads ...87e+41
        {"1.3927926388013963e-143", 1.3927926388013963e-143},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"-0.0", -0.0},
    };
    for (const auto& [text, value] : cases) {
        const JsonDocument document(text);
        ASSERT_EQ(document.status(), JsonDocument::Status::Value) << text;
        ASSERT_TRUE(document.root().is_double()) << text;
        // EXPECT_EQ compares without a tolerance, so a result that is off by one unit in the last
        // place fails.
        EXPECT_EQ(document.root().get_double(), value) << text;
    }
}

TEST(JsonDocumentTest, NestingBeyondTheLimitIsNotJson) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is inclusive: kMaxDepth nested arrays still parse, one more does not.
    EXPECT_EQ(JsonDocument(nested(JsonDocument::kMaxDepth)).status(), JsonDocument::Status::Value);
    EXPECT_EQ(JsonDocument(nested(JsonDocument::kMaxDepth + 1)).status(), JsonDocument::Status::NotJson);
    // A depth far past the limit must come back as an ordinary NotJson too, instead of using up
    // the stack.
    EXPECT_EQ(JsonDocument(nested(100000)).status(), JsonDocument::Status::NotJson);
}

TEST(JsonDocumentTest, KeepsBytesThatAreNotUtf8AndSkipsAByteOrderMark) {
    const JsonDocument document("\xEF\xBB\xBF{\"line\":\"a\x80z\"}");
    ASSERT_EQ(document.status(), JsonDocument::Status::Value) << document.error();
    // The stray byte 0x80 is kept as it was read; replacing such bytes is the writer's work, not
    // the reader's.
    EXPECT_EQ(std::string_view(document.root().at("line").get_string()), "a\x80z");
}

}  // namespace
}  // namespace engine::json
