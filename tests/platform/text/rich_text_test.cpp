/*
 * Checks HTML colour parsing, rich text markup and UTF-8 conversion, the pieces that text layout
 * builds on. Markup is split into runs of text with a style, and the same rules decide which
 * characters count as visible, so the tests compare runs, stripped text and counts for matching
 * results. Input that is not understood is never dropped: a bad tag stays as text and a bad byte
 * becomes a replacement character.
 */
#include "platform/text/rich_text.h"

#include <gtest/gtest.h>

#include "platform/text/html_color.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// Short forms double each digit, so the 8 in #00f8 means 0x88, or 136. Without alpha digits the
// colour is opaque. Names ignore case, and green is half strength at 128, unlike the full #0f0.
TEST(HtmlColor, ParsesHexAndNames) {
    struct Case {
        const char* text;
        Color color;
    };
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#ff000080", {1, 0, 0, 128 / 255.0f}},
        {"#0f0", {0, 1, 0, 1}},
        {"#00f8", {0, 0, 1, 136 / 255.0f}},
        {"#336699", {0.2f, 0.4f, 0.6f, 1}},
        {"red", {1, 0, 0, 1}},
        {"Green", {0, 128 / 255.0f, 0, 1}},
        {"BLUE", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"clear", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // 9 lies outside the range of a channel, so a channel the parser forgot to set would show
        // up in the comparison.
        Color out{9, 9, 9, 9};
        ASSERT_TRUE(parseHtmlColor(c.text, out)) << c.text;
        EXPECT_EQ(out, c.color) << c.text;
    }
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#GG0000", "FF0000", "redd",
                            " red", "#ff00000g", "##f00"}) {
        Color out{9, 9, 9, 9};
        EXPECT_FALSE(parseHtmlColor(bad, out)) << bad;
        EXPECT_EQ(out, (Color{9, 9, 9, 9})) << "failure must leave the colour alone: " << bad;
    }
}

std::string joined(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& run : runs) out += run.text;
    return out;
}

// A recognised tag is hidden even before its closing tag arrives, so text revealed letter by
// letter does not flash markup. A lone < or > with no tag around it stays visible.
TEST(RichText, ValidTagsNeverShow) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#ff0000>Hola</color> mundo", "Hola mundo"},
        {"<color=red>unclosed so far", "unclosed so far"},  // mid-typewriter
        {"<color=\"red\">q</color>", "q"},
        {"<size=40><b>big</b></size>", "big"},
        {"<B>x</B><I>y</i>", "xy"},
        {"<b><i>both</i></b>", "both"},
        {"<color=#00ff00><size=12>", ""},
        {"a < b <b>c</b> > d", "a < b c > d"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        auto runs = parseRichText(c.markup);
        EXPECT_EQ(joined(runs), c.shown) << c.markup;
        // Stripping must agree with the joined runs, since callers may use either.
        EXPECT_EQ(stripTags(c.markup), c.shown);
        for (const auto& run : runs) EXPECT_EQ(run.text.find("<color"), std::string::npos);
    }
}

// A closing tag works only on the innermost open one. In "<b><i>x</b>y</i>" the </b> is shown as
// text, and the </i> still closes its tag and disappears. A tag with a bad value, a stray space or
// an unwanted value is text as a whole.
TEST(RichText, UnknownAndUnbalancedTagsAreText) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    const Case cases[] = {
        {"</b>stray", "</b>stray"},
        {"<b>x</i>", "x</i>"},
        {"<b><i>x</b>y</i>", "x</b>y"},  // </b> does not close the innermost tag
        {"<foo>bar</foo>", "<foo>bar</foo>"},
        {"<color=nope>x</color>", "<color=nope>x</color>"},
        {"<size=0>x", "<size=0>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<b >x", "<b >x"},
        {"<b=1>x", "<b=1>x"},
        {"</color=red>", "</color=red>"},
        {"<", "<"},
        {"<>", "<>"},
        {"<color=red", "<color=red"},
    };
    for (const auto& c : cases) EXPECT_EQ(stripTags(c.markup), c.shown) << c.markup;
}

TEST(RichText, RunsCarryNestedStyles) {
    auto runs = parseRichText("a<color=red>b<size=30><b>c</b></size>d</color><i>e</i>");
    // The later checks index up to run 4, so a wrong count has to stop the test here.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].style, RunStyle{});
    EXPECT_EQ(runs[1].style.color, (Color{1, 0, 0, 1}));
    // An unset size or colour means that no tag gave one, which leaves the choice to the layout
    // options.
    EXPECT_FALSE(runs[1].style.size);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].style.size, 30.0f);
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[2].style.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[3].text, "d");
    // Closing the inner tags brings back the outer style: d is no longer bold.
    EXPECT_FALSE(runs[3].style.bold);
    EXPECT_TRUE(runs[4].style.italic);
    EXPECT_FALSE(runs[4].style.color);
}

// The first case counts 2 letters in Hi and 5 in there, leaving out the space and the line break.
// Counting goes by character, not by byte, and an unmatched </b> counts as its 4 visible
// characters.
TEST(RichText, VisibleCharactersSkipTagsAndSpaces) {
    EXPECT_EQ(visibleCharacterCount("<b>Hi</b> there\n"), 7u);
    EXPECT_EQ(visibleCharacterCount("日本語 <color=red>テスト</color>"), 6u);
    EXPECT_EQ(visibleCharacterCount("</b>"), 4u);
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    // An invalid sequence gives one replacement for each byte that cannot be used, so the three
    // bytes of a surrogate give three. The last input is split into two literals because \xFFa
    // would be read as one longer hex escape.
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE6\x97\xA5", U"\u65E5"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                      // truncated
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        for (const auto& cp : decodeUtf8(c.bytes)) decoded += cp.value;
        EXPECT_EQ(decoded, c.decoded);
        // The length function must count replacements just as the decoder produces them.
        EXPECT_EQ(utf8Length(c.bytes), c.decoded.size());
    }
    std::string encoded;
    // These four characters take 1, 2, 3 and 4 bytes, so each encoded length is tried once.
    for (char32_t c : std::u32string(U"a\u00E9\u65E5\U0001F600")) appendUtf8(encoded, c);
    EXPECT_EQ(encoded, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace platform
