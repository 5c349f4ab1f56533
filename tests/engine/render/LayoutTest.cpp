// Anchored rectangles and the layout of texts.
#include "engine/core/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::render::Rect;
using engine::render::RectTransform;
using engine::render::TextLayout;
using engine::render::TextStyle;

// The engine needs the directory's path when it is built, so the directory is declared first and
// outlives it.
class LayoutTest : public ::testing::Test {
  protected:
    testing_support::TempDirectory data;
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

// The form spans x 340 to 940 and y 160 to 560. The child hangs on its lower edge: x from 340 + 20
// = 360 to 940 - 20 = 920, and y from 160 + 40 = 200 to 160 + 100 = 260, which gives 560 by 60.
TEST_F(LayoutTest, AnchorsAndOffsetsPlaceARectangleInItsParent) {
    engine::SceneObject* form = world.createObject("Form");
    form->setPosition({640, 360, 0});
    auto& formRect = RectTransform::of(*form);
    formRect.setSize({600, 400});  // pivot in the middle: (-300, -200) .. (300, 200)

    engine::SceneObject* answer = world.createObject("Answer", form);
    auto& rect = RectTransform::of(*answer);
    rect.setPivot({0, 0});
    // The anchors differ in x and agree in y. So the x offsets are insets from the form's two
    // sides and the width follows the form, while the y offsets alone fix the height.
    rect.setAnchors({0, 0}, {1, 0});
    rect.setOffsets({20, 40}, {-20, 100});
    EXPECT_EQ(rect.size().x, 560);
    EXPECT_EQ(rect.size().y, 60);
    EXPECT_EQ(rect.screenRect(), (Rect{360, 200, 560, 60}));

    // The right edge moved 20 units further inside its anchor; the upper offset stays.
    rect.setOffsetMax({-40, rect.offsetMax().y});
    // The right edge is now 940 - 40 = 900 and the left one is still 360, so the width is 540.
    EXPECT_EQ(rect.screenRect(), (Rect{360, 200, 540, 60}));

    // The parent's size carries over to its anchored children.
    formRect.setSize({700, 400});
    // The form grows about its middle to x 290 to 990. The offsets stay as they are, so the child
    // runs from 290 + 20 = 310 to 990 - 40 = 950, 640 wide.
    EXPECT_EQ(rect.screenRect(), (Rect{310, 200, 640, 60}));
}

// With no rectangle above, the anchors refer to the screen of 1280 by 720. Both y anchors are 1,
// so the bar reaches from 720 - 80 = 640 to 720 across the full width.
TEST_F(LayoutTest, ARectangleWithoutARectangleAboveIsLaidOutOnTheScreen) {
    engine::SceneObject* bar = world.createObject("Bar");
    auto& rect = RectTransform::of(*bar);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setOffsets({0, -80}, {0, 0});
    EXPECT_EQ(rect.screenRect(), (Rect{0, 640, 1280, 80}));
}

TEST_F(LayoutTest, TextsWrapAtWordsAndCutWordsWiderThanTheBox) {
    TextStyle style;
    style.size = 20;
    // Box widths are given in measured words and not in fixed numbers, so the test does not depend
    // on the exact size of the font's letters.
    const float oneWord = TextLayout::lineWidth("level", style);
    // A width of 2.2 words has room for two words and the space between them but not for a third.
    // The space at the break belongs to neither line.
    const TextLayout wrapped("level level level", style, oneWord * 2.2f, 1.0f);
    EXPECT_EQ(wrapped.lineCount(), 2);
    ASSERT_EQ(wrapped.runs().size(), 2u);
    EXPECT_EQ(wrapped.runs()[0].text, "level level");
    EXPECT_EQ(wrapped.runs()[1].text, "level");
    EXPECT_GT(wrapped.runs()[1].y, wrapped.runs()[0].y);

    // The word has no space to break at, so it is cut between letters. The extra half unit keeps a
    // rounding difference from pushing the d to the next line.
    const TextLayout cut("abcdefghij", style, TextLayout::lineWidth("abcd", style) + 0.5f, 1.0f);
    ASSERT_EQ(cut.lineCount(), 3);
    EXPECT_EQ(cut.runs()[0].text, "abcd");

    // Without wrapping the box width no longer breaks a line, but newlines still do, and the empty
    // paragraph between two of them counts as a line of its own: one, nothing, three.
    style.wrap = false;
    EXPECT_EQ(TextLayout("level level level", style, oneWord, 1.0f).lineCount(), 1);
    EXPECT_EQ(TextLayout("one\n\nthree", style, 0.0f, 1.0f).lineCount(), 3);
}

// The lines of a plain text broken the plain way: each line takes words while the measured width
// from the line's start to the word's end fits; a word wider than the box is cut after the last
// character that fits, at least one. Every candidate is measured, so this is slow and sure.
std::vector<std::string> referenceLines(const std::string& plain, const TextStyle& style, float width,
                                        float scale) {
    // The font is measured at its output size and the result divided by the scale, to get back to
    // layout units. Rounding goes to the nearest whole size, with halves upwards: 13 at scale 1.5
    // is 19.5 and becomes 20. The floor of 1 keeps a tiny size from becoming 0.
    const int rasterSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.size) * scale)));
    TTF_Font* font = engine::render::FontLibrary::get(style.font, rasterSize);
    // The piece is measured as a whole and not as a sum of words or letters, because kerning
    // between neighbours changes the width.
    auto measure = [&](std::size_t from, std::size_t to) {
        return engine::render::FontLibrary::measure(font, rasterSize, plain.substr(from, to - from)).x /
               scale;
    };
    // In UTF-8 the bytes after a character's first one have the top bits 10. For C3 B1 the first
    // byte masks to C0 and the second to 80, so a cut may fall before C3 but not before B1.
    auto continuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(plain[at]) & 0xC0) == 0x80;
    };
    std::vector<std::string> lines;
    // The bound includes the text's size, so an empty text still gets one round and one empty
    // line, and a text that ends in a newline gets an empty last line.
    for (std::size_t paragraph = 0; paragraph <= plain.size();) {
        const std::size_t end = std::min(plain.find('\n', paragraph), plain.size());
        // Remembered to tell below whether this paragraph has produced a line yet.
        const std::size_t before = lines.size();
        std::size_t lineStart = paragraph;
        std::size_t lineEnd = paragraph;
        bool lineHasWord = false;
        for (std::size_t cursor = paragraph; cursor < end;) {
            std::size_t wordStart = cursor;
            // Only the search for the word skips the spaces; lineStart stays where it is. Spaces
            // that open a paragraph therefore stay in its first line and count in its width, while
            // those after the last word are left out.
            while (wordStart < end && plain[wordStart] == ' ') {
                ++wordStart;
            }
            if (wordStart >= end) {
                break;
            }
            // A paragraph's last word has no space before the newline, so the search may run past
            // it or find nothing; the minimum brings both back to the paragraph's end.
            const std::size_t wordEnd = std::min(end, plain.find(' ', wordStart));
            if (measure(lineStart, wordEnd) <= width) {
                lineEnd = wordEnd;
                lineHasWord = true;
                cursor = wordEnd;
            } else if (lineHasWord) {
                // The line ends after the last word that fitted. The word that did not fit starts
                // the next line without the spaces before it, and is tried again there, as it may
                // be too wide for an empty line as well.
                lines.push_back(plain.substr(lineStart, lineEnd - lineStart));
                lineStart = wordStart;
                lineHasWord = false;
                cursor = wordStart;
            } else {
                // At least one whole character goes on the line even if it is wider than the box.
                // Otherwise a box of 9 units with large letters would make no progress and the
                // loop would not end.
                std::size_t cut = lineStart + 1;
                while (cut < wordEnd && continuation(cut)) {
                    ++cut;
                }
                // The cut moves on by whole characters and only after the longer piece has been
                // measured as fitting, so it stays at the last good place when the loop breaks
                // off.
                for (std::size_t next = cut; next < wordEnd;) {
                    ++next;
                    while (next < wordEnd && continuation(next)) {
                        ++next;
                    }
                    if (measure(lineStart, next) > width) {
                        break;
                    }
                    cut = next;
                }
                lines.push_back(plain.substr(lineStart, cut - lineStart));
                // The rest of the word starts a new line and goes through the same tests again, so
                // a very long word is cut as often as needed.
                lineStart = cut;
                cursor = cut;
            }
        }
        // Adds the words still waiting, or one empty line for a paragraph that has given none. A
        // paragraph of spaces only ends up as an empty line, since the length is then zero.
        if (lineHasWord || lines.size() == before) {
            lines.push_back(plain.substr(lineStart, (lineHasWord ? lineEnd : lineStart) - lineStart));
        }
        // Steps over the newline. After the last paragraph this goes past the text's size, which
        // ends the loop.
        paragraph = end + 1;
    }
    return lines;
}

struct WrapCase {
    std::string name;
    std::string text;
};

class WrapTest : public LayoutTest, public ::testing::WithParamInterface<WrapCase> {};

// Each text is laid out in 3 sizes, 2 scales and 5 widths, 30 layouts in all, and compared line by
// line with the slow reference.
TEST_P(WrapTest, BreaksWhereMeasuringEveryCandidateWould) {
    // Small and large letters, sharp and blurred output, boxes from narrower than a letter to wide
    // lines of many words (where a predicted width strays furthest from the measured one).
    for (const int size : {13, 20, 45}) {
        TextStyle style;
        style.size = size;
        for (const float scale : {1.0f, 1.5f}) {
            for (const float width : {9.0f, 61.0f, 150.5f, 333.0f, 1000.0f}) {
                const TextLayout layout(GetParam().text, style, width, scale);
                const std::vector<std::string> expected =
                    referenceLines(GetParam().text, style, width, scale);
                EXPECT_EQ(layout.height(), layout.size().y);
                // The lines start out empty and the runs fill them in, so a line without a run
                // still compares as an empty string. A run with a line number out of range makes
                // at() throw instead of writing outside the vector.
                std::vector<std::string> lines(static_cast<std::size_t>(layout.lineCount()));
                for (const TextLayout::Run& run : layout.runs()) {
                    lines.at(static_cast<std::size_t>(run.line)) += run.text;
                }
                EXPECT_EQ(lines, expected) << "size " << size << " width " << width << " scale " << scale;
                // Each line is one run, as wide as its text measures.
                const int rasterSize = static_cast<int>(std::lround(static_cast<float>(size) * scale));
                for (const TextLayout::Run& run : layout.runs()) {
                    EXPECT_FLOAT_EQ(
                        run.w,
                        engine::render::FontLibrary::measure(style.font, rasterSize, run.text).x / scale)
                        << run.text;
                }
            }
        }
    }
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Words of 1 to 10 random letters (mostly different words, as in no real text), from a fixed
// generator, until the text has the given size.
std::string randomWords(std::size_t bytes) {
    std::string text;
    // A fixed start value gives the same words in each run, so a failure can be repeated.
    std::uint32_t state = 2024u;
    auto next = [&state](std::uint32_t below) {
        // The product wraps around at 32 bits, which is defined for unsigned numbers and part of
        // how such a generator works. The result is taken from the upper half because the low bits
        // repeat after a short while.
        state = state * 1664525u + 1013904223u;
        return (state >> 16) % below;
    };
    // The size is checked only between words, so the text can run over by up to one word and its
    // space: for 1500 bytes it ends at 1510 at the latest.
    while (text.size() < bytes) {
        const std::uint32_t length = 1u + next(10u);
        for (std::uint32_t i = 0; i < length; ++i) {
            // Numbers 0 to 25 are small letters and 26 to 51 large ones: 30 gives 'A' + 4, an E.
            const std::uint32_t letter = next(52u);
            text.push_back(static_cast<char>(letter < 26u ? 'a' + letter : 'A' + letter - 26u));
        }
        text.push_back(' ');
    }
    return text;
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// Some literals are split right after a byte escape: a hex escape takes in all hex digits that
// follow, so the "a" of "and" would otherwise be read as part of the byte before it.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(WrapCase{"ShortWords", repeated("level up to the next star ", 12)},
                      WrapCase{"ALongWordAmongShortOnes", "a bb " + repeated("x", 300) + " cc dd ee"},
                      WrapCase{"LeadingAndRepeatedSpaces", "   indented  words    here and   there "},
                      WrapCase{"MultiByteLetters", repeated("ni\xC3\xB1o \xC3\xB1"
                                                            "and\xC3\xBA ping\xC3\xBC"
                                                            "ino ",
                                                            8) +
                                                       repeated("\xC3\xB1", 120)},
                      WrapCase{"Paragraphs", "one\n\nthree four five six seven\n  \nlast"},
                      WrapCase{"KernedPairs", repeated("AVAV To Ty Wa We Yo ", 10)},
                      WrapCase{"AWordOfKernedPairs", repeated("AVTyWaYoLT", 40)},
                      WrapCase{"RandomWords", randomWords(1500)},
                      WrapCase{"Prose", repeated("\"Quick,\" she said; (fine) 12,0 x 7 = 49! Office flags, "
                                                 "jolly Tokyo fjords -- WAVY \xC3\x89t\xC3\xA9 caf\xC3\xA9. ",
                                                 12)},
                      WrapCase{"Empty", ""}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(LayoutTest, RichTextColoursRunsAndLeavesUnknownTagsAlone) {
    TextStyle style;
    style.richText = true;
    const TextLayout layout("<color=cyan>Application pause</color> true <b>", style, 0.0f, 1.0f);
    // The two known tags vanish from the text and split it into two runs; the unknown one remains
    // as plain letters. The second run has no colour of its own. A width of 0 sets no limit, or
    // the words would have been broken into more runs.
    ASSERT_EQ(layout.runs().size(), 2u);
    EXPECT_EQ(layout.runs()[0].text, "Application pause");
    EXPECT_EQ(layout.runs()[0].color, engine::render::Color::fromBytes(0, 255, 255));
    EXPECT_EQ(layout.runs()[1].text, " true <b>");
    EXPECT_FALSE(layout.runs()[1].color);
    // A colour that cannot be read leaves its opening tag in the text, and the closing tag that
    // goes with it as well.
    EXPECT_EQ(TextLayout::plainText("<color=#ff0000>red</color> and <color=nope>x</color>"),
              "red and <color=nope>x</color>");
}

}  // namespace

// The four escaped bytes are one character. It gets a run of its own between the letters before it
// and the mark after it, so a change of font inside a line splits the line.
TEST_F(LayoutTest, CharactersTheFontLacksAreDrawnWithTheFallbackFont) {
    using engine::render::FontLibrary;
    const engine::render::TextStyle style{};
    const engine::render::TextLayout layout("Ana \xF0\x9F\x98\x80!", style, 0.0f, 1.0f);
    ASSERT_EQ(layout.runs().size(), 3u);
    EXPECT_EQ(layout.runs()[0].text, "Ana ");
    EXPECT_EQ(layout.runs()[0].font, "");
    EXPECT_EQ(layout.runs()[1].text, "\xF0\x9F\x98\x80");
    EXPECT_EQ(layout.runs()[1].font, FontLibrary::kFallbackFont);
    EXPECT_GT(layout.runs()[1].w, 0.0f);
    EXPECT_EQ(layout.runs()[2].font, "");
    // The last run ends exactly at the layout's width, so the fallback run's width has been
    // counted in placing what follows it.
    EXPECT_FLOAT_EQ(layout.runs()[2].x + layout.runs()[2].w, layout.size().x);

    // Letters of the font itself, accents included, stay in one run of the text's font.
    const engine::render::TextLayout plain("Niña", style, 0.0f, 1.0f);
    ASSERT_EQ(plain.runs().size(), 1u);
    EXPECT_EQ(plain.runs()[0].font, "");
}
