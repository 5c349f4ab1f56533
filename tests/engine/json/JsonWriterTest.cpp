// Tests of JsonWriter: the separators of nested arrays and objects, string escapes, UTF-8 passed
// through, and the repair of bytes that are not UTF-8, so that every text it writes parses again.
#include "engine/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonDocument.h"

namespace engine::json {
namespace {

// Collects what JsonWriter appends to a string owned by the caller, and compares it with literal
// JSON or parses it again with JsonDocument. This helper covers single strings through the static
// appendQuoted, which adds the surrounding quotes itself; whole structures go through a writer
// object bound to its output string. In an object each value must follow its writeKey, and each
// begin call needs its matching end call.
std::string asJsonString(std::string_view text) {
    std::string out;
    JsonWriter::appendQuoted(out, text);
    return out;
}

// The caller never writes a comma or colon; the writer has to know at each depth whether something
// came before. Empty containers are the edge cases: after [] closes under "b", the next key still
// needs a comma, and so does the value that follows an empty array.
TEST(JsonWriterTest, SeparatesMembersAndElementsAtEveryDepth) {
    std::string out;
    JsonWriter writer(out);
    writer.beginObject();
    writer.writeKey("a");
    writer.beginArray();
    writer.writeInteger(1);
    writer.beginObject();
    writer.writeKey("b");
    writer.beginArray();
    writer.endArray();
    writer.writeKey("c");
    writer.writeNull();
    writer.endObject();
    writer.beginArray();
    writer.endArray();
    writer.writeBool(false);
    writer.endArray();
    writer.writeKey("d");
    writer.beginObject();
    writer.endObject();
    writer.writeKey("e");
    writer.writeFloat(0.25f);
    writer.endObject();
    EXPECT_EQ(out, R"({"a":[1,{"b":[],"c":null},[],false],"d":{},"e":0.25})");
}

TEST(JsonWriterTest, EscapesQuotesBackslashesAndControlCharacters) {
    const struct {
        // A std::string, not a char pointer, because one case holds a zero byte that would end a C
        // string early. That case passes its length, 8, for the same reason.
        std::string text;
        const char* json;
    } cases[] = {
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path\\", R"("C:\\path\\")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {"\b\f", R"("\b\f")"},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"/ and \x7f stay", "\"/ and \x7f stay\""},
        {"", R"("")"},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(asJsonString(text), json) << json;
    }
}

TEST(JsonWriterTest, PassesValidUtf8AndReplacesEachInvalidByte) {
    // U+FFFD in UTF-8, three bytes that stand in for one bad byte.
    const std::string replacement = "\xEF\xBF\xBD";
    // The repair works byte by byte, not once per broken sequence: E2 82 followed by z gives two
    // replacements and then keeps the z. Well-formed looking bytes are also refused when they
    // encode a surrogate, a value above U+10FFFF, or a character that fits in fewer bytes.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"Espa\xC3\xB1ol", "\"Espa\xC3\xB1ol\""},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\"\xE2\x82\xAC \xF0\x9F\x98\x80\""},   // euro sign, emoji
        {"\xEF\xBF\xBF", "\"\xEF\xBF\xBF\""},                                     // U+FFFF
        {"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},                             // U+10FFFF
        {"a\x80z", "\"a" + replacement + "z\""},                                  // stray continuation
        {"\xC0\xAF", "\"" + replacement + replacement + "\""},                    // overlong '/'
        {"\xE0\x80\xAF", "\"" + replacement + replacement + replacement + "\""},  // overlong, 3 bytes
        {"\xED\xA0\x80", "\"" + replacement + replacement + replacement + "\""},  // surrogate D800
        {"\xF4\x90\x80\x80", "\"" + replacement + replacement + replacement + replacement + "\""},
        {"end\xE2\x82", "\"end" + replacement + replacement + "\""},  // cut short at the end
        {"\xE2\x82z", "\"" + replacement + replacement + "z\""},      // cut short by ASCII
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(asJsonString(text), json) << json;
    }
}

TEST(JsonWriterTest, EveryByteStringReadsBackAfterWriting) {
    std::string allBytes;
    // Starts at 1, so the string holds 255 bytes; the zero byte has its own case among the
    // escapes.
    for (int c = 1; c < 256; ++c) {
        allBytes.push_back(static_cast<char>(c));
    }
    for (const std::string& text :
         {std::string("\"\\\x01\n"), std::string("caf\xC3\xA9 \xF0\x9F\x98\x80"), allBytes}) {
        const JsonDocument document(asJsonString(text));
        ASSERT_EQ(document.status(), JsonDocument::Status::Value) << document.error();
        ASSERT_TRUE(document.root().is_string());
        // The run of all bytes contains invalid UTF-8, which the writer replaces, so it cannot
        // read back equal. For it the test asks only that the result parses as a string.
        if (text != allBytes) {
            EXPECT_EQ(std::string_view(document.root().get_string()), text);
        }
    }
}

}  // namespace
}  // namespace engine::json
