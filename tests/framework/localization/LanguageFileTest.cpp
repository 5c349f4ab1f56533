// Reading language files: the second unescaping pass, which entries count and what their keys and
// texts are, and texts that are not well-formed XML.
#include "framework/localization/LanguageFile.h"
#include "framework/localization/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace Vorsa::Framework::Localization {
namespace {

// Checks entity replacement by itself and then the file reader that decodes text twice, once as
// XML and once more through that replacement. The reader returns its entries together with an
// error text and a count of entries lacking a key. Malformed input must yield an error and no
// entries, while blank input yields neither.
TEST(StringExtensions, UnescapeXMLReplacesTheFiveEntitiesAmpersandLast) {
    // The order matters for "&amp;lt;": the pass for "<" finds no match, then the ampersand pass
    // leaves "&lt;". Replacing the ampersand first would end in "<".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"it&apos;s", "it's"},
        {"say &quot;hi&quot;", "say \"hi\""},
        {"1 &lt; 2 &gt; 0", "1 < 2 > 0"},
        {"cats &amp; dogs", "cats & dogs"},
        {"&lt;&amp;&gt;", "<&>"},
        // The ampersand comes back last and what it produces is not decoded again.
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&amp;apos;", "&apos;"},
        // Entities it does not know, and bare ampersands, stay.
        {"&#233; &nbsp; & &amp", "&#233; &nbsp; & &amp"},
        {"&&lt;;", "&<;"},
        {"Ñandú ¿qué?", "Ñandú ¿qué?"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(StringExtensions::UnescapeXML(input), expected);
    }
}

TEST(LanguageFile, EveryEntryAnywhereGivesItsFirstAttributeAndTrimmedText) {
    // The key is the value of the first attribute, whatever its name: name, key and id all serve.
    // In DOUBLE_LT the XML parser turns "&amp;amp;lt;" into "&amp;lt;", and the second pass turns
    // that into "&lt;". MIXED shows that text inside child elements is joined in.
    const LanguageFile::Contents contents = LanguageFile::Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<sheet lang="ES">
  <entry name="TITLE">  Iniciar sesión
  </entry>
  <group>
    <deeper><entry key="NESTED" other="ignored">anidado</entry></deeper>
  </group>
  <entry id="TWICE">primero</entry>
  <entry id="TWICE">segundo</entry>
  <entry name="ESCAPED">cats &amp;amp; dogs</entry>
  <entry name="DOUBLE_LT">&amp;amp;lt;</entry>
  <entry name="QUOTES">&quot;dice&quot; &apos;hola&apos;</entry>
  <entry name="CDATA"><![CDATA[ a < b & c ]]></entry>
  <entry name="MIXED">uno <b>dos</b> tres</entry>
  <entry name="EMPTY"/>
  <entry name="BLANK">   </entry>
  <entry name="KEY &amp; MORE">clave con entidad</entry>
  <entry>sin clave</entry>
  <other name="NOT_AN_ENTRY">no</other>
  <Entry name="CASE">no</Entry>
</sheet>)");
    EXPECT_TRUE(contents.error.empty());
    // The later TWICE replaces the earlier one. Empty and blank entries are kept with an empty
    // text, and trimming reaches CDATA content too.
    const EntrySheet expected = {
        {"TITLE", "Iniciar sesión"},
        {"NESTED", "anidado"},
        {"TWICE", "segundo"},
        {"ESCAPED", "cats & dogs"},
        {"DOUBLE_LT", "&lt;"},
        {"QUOTES", "\"dice\" 'hola'"},
        {"CDATA", "a < b & c"},
        {"MIXED", "uno dos tres"},
        {"EMPTY", ""},
        {"BLANK", ""},
        {"KEY & MORE", "clave con entidad"},
    };
    EXPECT_EQ(contents.entries, expected);
    // Counts the entry without attributes. The elements named "other" and "Entry" are not entries,
    // since names are compared by case, and do not add to it.
    EXPECT_EQ(contents.entriesWithoutKey, 1);
}

TEST(LanguageFile, TextsThatAreNotWellFormedGiveAnErrorAndNoEntries) {
    // Some rows contain a complete entry before the point of failure, such as the one with a
    // second root element. Entries read up to there must be discarded. A declaration without a
    // root element is an error too, unlike blank text.
    const char* cases[] = {
        "<sheet><entry name=\"A\">open</sheet>",
        "<sheet><entry name=\"A\">one</entry></sheet><sheet/>",
        "<entry name=\"A\">ok</entry><entry name=\"B\">",
        "not xml at all",
        "<?xml version=\"1.0\"?>",
        "<sheet><entry name=A>unquoted</entry></sheet>",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const LanguageFile::Contents contents = LanguageFile::Parse(text);
        EXPECT_FALSE(contents.error.empty());
        EXPECT_TRUE(contents.entries.empty());
    }
}

TEST(LanguageFile, EmptyOrBlankTextHasNoEntriesAndNoError) {
    for (const char* text : {"", " \n\t "}) {
        const LanguageFile::Contents contents = LanguageFile::Parse(text);
        EXPECT_TRUE(contents.error.empty());
        EXPECT_TRUE(contents.entries.empty());
    }
}

TEST(LanguageFile, DeeplyNestedElementsAreReadWithoutExhaustingTheStack) {
    // Deep enough that a reader making one nested call per element would risk running out of
    // stack. The markup comes to about 1.4 million characters, 3 per opening and 4 per closing
    // tag.
    constexpr int kDepth = 200000;
    std::string xml;
    for (int i = 0; i < kDepth; ++i) {
        xml += "<g>";
    }
    xml += "<entry name=\"DEEP\">fondo</entry>";
    for (int i = 0; i < kDepth; ++i) {
        xml += "</g>";
    }
    const LanguageFile::Contents contents = LanguageFile::Parse(xml);
    EXPECT_TRUE(contents.error.empty());
    // The entry sits at the innermost level, so finding it with no error means the reader went
    // down through the nesting and matched the closing tags on the way out.
    EXPECT_EQ(contents.entries, (EntrySheet{{"DEEP", "fondo"}}));
}

}  // namespace
}  // namespace Vorsa::Framework::Localization
