/*
 * Checks the text formatting of times, integers, floating values and composite patterns against
 * tables of expected strings. Single values go through formatValue with a spec and a language,
 * while patterns with numbered items go through formatComposite; both return a result that holds
 * either text or an error. The language picks the separators, so the same spec is tried under
 * several of them. Failures must explain themselves, and the last test checks the wording.
 */
#include "platform/text/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

struct TimeCase {
    float seconds;
    const char* shown;
};

TEST(FormatTime, TruncatesSecondsAndHundredths) {
    const TimeCase cases[] = {
        {9.999f, "09:99"},  {0.0f, "00:00"},   {61.5f, "61:50"},   {5.37f, "05:37"},
        {75.25f, "75:25"},  {75.2f, "75:19"},  {123.4f, "123:40"}, {123.45f, "123:45"},
        {999.0f, "999:00"}, {0.999f, "00:99"}, {-1.5f, "-01:-50"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatTime(c.seconds), c.shown) << c.seconds;
    // Just the start is compared, because the clamped whole part is what matters here.
    EXPECT_EQ(formatTime(1e12f).rfind("1000000000:", 0), 0u);  // clamped, no overflow
    EXPECT_EQ(formatTime(std::numeric_limits<float>::quiet_NaN()), "--:--");
    EXPECT_EQ(formatTime(std::numeric_limits<float>::infinity()), "--:--");
}

struct IntegerCase {
    long long value;
    const char* spec;
    Language language;
    const char* shown;
};

// The digit count of a D spec leaves out the sign, so -5 with D2 is -05, and longer numbers are
// not cut. The smallest long long is included because its magnitude does not fit the same type, so
// plain negation would overflow.
TEST(FormatValue, IntegerSpecs) {
    const IntegerCase cases[] = {
        {5, "D2", Language::English, "05"},
        {123, "D2", Language::English, "123"},
        {-5, "D2", Language::English, "-05"},
        {0, "D2", Language::English, "00"},
        {7, "d3", Language::English, "007"},
        {123456, "N0", Language::English, "123,456"},
        {-1234567, "N0", Language::English, "-1,234,567"},
        {999, "N0", Language::English, "999"},
        {1000, "N0", Language::Spanish, "1.000"},
        {1234567, "N0", Language::German, "1.234.567"},
        {1234, "N0", Language::French, "1\u202F234"},
        {1234, "N0", Language::Russian, "1\u00A0234"},
        {1234, "N0", Language::Japanese, "1,234"},
        {1234, "N2", Language::English, "1,234.00"},
        {1234, "N2", Language::Italian, "1.234,00"},
        {5, "00", Language::English, "05"},
        {-5, "00", Language::English, "-05"},
        {5, "0.0", Language::English, "5.0"},
        {0, "#", Language::English, ""},
        {std::numeric_limits<long long>::min(), "N0", Language::English,
         "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        FormatResult r = formatValue(c.value, c.spec, c.language);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.text, c.shown) << c.value << " " << c.spec;
    }
    // This function is handed the group separator itself rather than a language.
    EXPECT_EQ(formatN0(123456, ","), "123,456");
}

struct FloatCase {
    double value;
    const char* spec;
    const char* shown;
};

// Ties move away from zero on both sides: 2.5 gives 03 and -2.5 gives -03. The double nearest to
// 1.005 is slightly below it, so it is no tie and gives 1.00. A negative value that rounds to zero
// loses its sign.
TEST(FormatValue, FloatingSpecsRoundHalfAwayFromZero) {
    const FloatCase cases[] = {
        {2.5, "00", "03"},        {-2.5, "00", "-03"},     {4.5, "0", "5"},
        {5.4, "00", "05"},        {0.125, "0.00", "0.13"}, {1.5, "F0", "2"},
        {3.14159, "F2", "3.14"},  {0.5, "#.##", ".5"},     {1234.5, "N1", "1,234.5"},
        {-0.001, "0.00", "0.00"}, {1.005, "F2", "1.00"},   {99.995, "F2", "100.00"},
        {2.0, "", "2"},           {0.1, "", "0.1"},
    };
    for (const auto& c : cases) {
        FormatResult r = formatValue(c.value, c.spec, Language::English);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.text, c.shown) << c.value << " " << c.spec;
    }
    // A float argument prints in its own precision, not widened.
    EXPECT_EQ(formatValue(0.1f, "", Language::English).text, "0.1");
    // The decimal comma applies even when the spec is empty.
    EXPECT_EQ(formatValue(2.5f, "", Language::Spanish).text, "2,5");
}

// Doubled braces stand for one literal brace, so {{{0}}} with 7 gives {7}. A positive alignment
// pads on the left up to that width and a negative one on the right. Items may come in any order.
TEST(FormatComposite, Items) {
    EXPECT_EQ(formatComposite("{0:00}:{1:00}", {9, 99}, Language::English).text, "09:99");
    EXPECT_EQ(formatComposite("{1} of {0}", {"ten", 3}, Language::English).text, "3 of ten");
    EXPECT_EQ(formatComposite("{{{0}}}", {7}, Language::English).text, "{7}");
    EXPECT_EQ(formatComposite("[{0,4}][{0,-4}]", {42}, Language::English).text, "[  42][42  ]");
    EXPECT_EQ(formatComposite("{0:N0} coins", {123456}, Language::Spanish).text, "123.456 coins");
    EXPECT_EQ(formatComposite("no items", {}, Language::English).text, "no items");
}

TEST(FormatComposite, BadPatternsSayWhy) {
    struct Case {
        const char* pattern;
        const char* mentions;
    };
    const Case cases[] = {
        {"{0", "unclosed"},        {"x}", "stray"},        {"{}", "index"},
        {"{a}", "index"},          {"{-1}", "index"},      {"{2}", "argument"},
        {"{0:D2}", "integer"},     {"{1:00}", "string"},   {"{0:XY}", "unsupported"},
        {"{0:D123}", "precision"}, {"{0,x}", "alignment"},
    };
    for (const auto& c : cases) {
        // The arguments are fixed as a fraction and a string, which is what makes D2 wrong for
        // item 0, 00 wrong for item 1, and item 2 out of range.
        FormatResult r = formatComposite(c.pattern, {1.5, "text"}, Language::English);
        EXPECT_FALSE(r.ok()) << c.pattern;
        EXPECT_TRUE(r.text.empty());
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.pattern << ": " << r.error;
        // The message has to quote the whole pattern, so that a bad one can be found from the log
        // alone.
        EXPECT_NE(r.error.find(c.pattern), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace platform
