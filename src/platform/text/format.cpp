/*
 * Turns numbers and strings into text by .NET-style format specs and composite patterns, with
 * separators chosen by language. A composite pattern is scanned once from left to right; each item
 * picks an argument, which goes through the single-value formatter and is then padded. Numeric
 * specs, apart from the integer-only D, first bring the value into a rounded form of decimal
 * digits, from which grouping, padding and sign are worked out as text. Faults in a pattern or
 * spec come back as an error string beside an empty text. The time formatter stands apart and uses
 * only the integer routine.
 */
#include "platform/text/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {
namespace {

constexpr int kMaxDigits = 99;

// A number split into decimal digit strings, so that every spec works on the same shape.
struct Decimal {
    bool negative = false;
    std::string integer;   // no leading zeros; "0" for zero
    std::string fraction;  // exactly as many digits as asked for
    bool special = false;  // NaN or infinity: `integer` holds the whole text
};

std::string digitsOf(unsigned long long magnitude) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    return std::string(buffer, end);
}

unsigned long long magnitudeOf(long long v) {
    // Negating in unsigned arithmetic also covers the lowest long long, whose magnitude
    // 9223372036854775808 does not fit the signed type.
    return v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

Decimal fromInteger(long long v, int decimals) {
    return {v < 0, digitsOf(magnitudeOf(v)), std::string(static_cast<size_t>(decimals), '0')};
}

// Rounds |v| to `decimals` places, ties away from zero. to_chars gives the exact binary value
// with spare digits, so the tie test looks at what the value really is.
Decimal fromFloating(double v, int decimals) {
    Decimal d;
    if (std::isnan(v)) return {false, "NaN", "", true};
    if (std::isinf(v)) return {v < 0, "Infinity", "", true};
    d.negative = std::signbit(v);
    double magnitude = std::fabs(v);
    // The spare digits decide the rounding: 2.675 is stored slightly below and reads 2.67499...,
    // so two places give 2.67, while 0.125 is exact and gives 0.13. They also guarantee a point in
    // the text even when no decimals are asked for.
    const int spare = 24;
    // The largest double has 309 integer digits; with the point, up to 99 decimals and 24 spare
    // ones that is 433 characters, within the 543 held here.
    std::string buffer(420 + kMaxDigits + spare, '\0');
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed, decimals + spare);
    std::string text(buffer.data(), result.ptr);
    size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    size_t intLength = point;
    size_t keep = intLength + static_cast<size_t>(decimals);
    bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    // The carry runs left through nines: 9.996 at two places keeps 999, which turns to 000, and
    // the loop reaches the front. A leading 1 then makes 1000 and the integer part grows to two
    // digits, giving 10.00.
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++intLength;
        } else {
            ++digits[i - 1];
        }
    }
    d.integer = digits.substr(0, intLength);
    d.fraction = digits.substr(intLength);
    size_t firstNonZero = d.integer.find_first_not_of('0');
    d.integer = firstNonZero == std::string::npos ? "0" : d.integer.substr(firstNonZero);
    return d;
}

bool isZero(const Decimal& d) {
    return !d.special && d.integer == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

std::string sign(const Decimal& d) {
    // Tested on the rounded digits, so -0.004 at two places shows as 0.00 without a minus.
    return d.negative && !isZero(d) ? "-" : "";
}

std::string grouped(const std::string& digits, std::string_view separator) {
    std::string out;
    // The first group takes what is left over by three, or a full three when nothing is, so that
    // no separator leads: 1234567 splits as 1, 234, 567 and 123456 as 123, 456.
    size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out += separator;
        out += digits.substr(i, 3);
    }
    return out;
}

std::string withFraction(std::string integer, const std::string& fraction, Language language) {
    if (!fraction.empty()) {
        integer += decimalSeparator(language);
        integer += fraction;
    }
    return integer;
}

// Precision digits after a standard spec letter: "" gives the default, else 0..99.
bool parsePrecision(std::string_view digits, int fallback, int& out) {
    if (digits.empty()) {
        out = fallback;
        return true;
    }
    if (digits.size() > 2) return false;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && ptr == digits.data() + digits.size();
}

Decimal toDecimal(const FormatArg& value, int decimals) {
    const auto& v = value.value();
    if (auto i = std::get_if<long long>(&v)) return fromInteger(*i, decimals);
    if (auto f = std::get_if<float>(&v)) return fromFloating(*f, decimals);
    return fromFloating(std::get<double>(v), decimals);
}

FormatResult plain(const FormatArg& value, Language language) {
    const auto& v = value.value();
    if (auto s = std::get_if<std::string>(&v)) return {*s, ""};
    if (auto i = std::get_if<long long>(&v)) return {formatD(*i, 1), ""};
    double d = std::holds_alternative<float>(v) ? std::get<float>(v) : std::get<double>(v);
    if (!std::isfinite(d)) return {sign(fromFloating(d, 0)) + fromFloating(d, 0).integer, ""};
    char buffer[64];
    // Shortest text that reads back as the same value, in the argument's own precision.
    auto end = std::holds_alternative<float>(v)
                   ? std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(v)).ptr
                   : std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
    std::string text(buffer, end);
    if (size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator(language));
    return {text, ""};
}

FormatResult custom(const FormatArg& value, std::string_view spec, Language language) {
    // Only 0, # and one point are understood. The split is at the first point, so a second one
    // lands in the fraction part and is refused by the character check.
    size_t point = spec.find('.');
    std::string_view integerPart = spec.substr(0, point);
    std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view{} : spec.substr(point + 1);
    for (std::string_view part : {integerPart, fractionPart})
        for (char c : part)
            if (c != '0' && c != '#')
                return {"", "unsupported format \"" + std::string(spec) + "\""};
    if (integerPart.empty() && fractionPart.empty())
        return {"", "unsupported format \"" + std::string(spec) + "\""};
    // Every place from the first 0 onwards is mandatory, a later # included: 0## asks for three
    // digits, #00 for two.
    size_t firstZero = integerPart.find('0');
    size_t minInteger = firstZero == std::string_view::npos ? 0 : integerPart.size() - firstZero;
    size_t minFraction = fractionPart.find_last_of('0') + 1;  // npos + 1 == 0
    if (fractionPart.size() > kMaxDigits || minInteger > kMaxDigits)
        return {"", "format \"" + std::string(spec) + "\" asks for too many digits"};

    // The fraction length sets the rounding; zeros beyond the last 0 in the spec are then trimmed.
    // With 0.0#, the fraction of 1.5 becomes 50 and is cut to 5, giving 1.5, and 1 keeps one zero
    // as 1.0.
    Decimal d = toDecimal(value, static_cast<int>(fractionPart.size()));
    if (d.special) return {sign(d) + d.integer, ""};
    while (d.fraction.size() > minFraction && d.fraction.back() == '0') d.fraction.pop_back();
    // Without a mandatory integer digit a zero vanishes, so 0.5 under #.## gives .5 in English.
    std::string integer = d.integer == "0" && minInteger == 0 ? "" : d.integer;
    if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    return {sign(d) + withFraction(integer, d.fraction, language), ""};
}

}  // namespace

// French and Russian use no-break spaces that take several UTF-8 bytes, so a separator must be
// handled as a string, not as one character.
std::string_view thousandsSeparator(Language language) {
    switch (language) {
        case Language::Spanish:
        case Language::Italian:
        case Language::German:
        case Language::Portuguese:
            return ".";
        case Language::French:
            return "\u202F";
        case Language::Russian:
            return "\u00A0";
        default:
            return ",";
    }
}

// A language listed neither here nor in thousandsSeparator gets a comma from both, so a new one
// has to be placed in at least one of them.
std::string_view decimalSeparator(Language language) {
    switch (language) {
        case Language::English:
        case Language::Chinese:
        case Language::Japanese:
        case Language::Korean:
        case Language::Other:
            return ".";
        default:
            return ",";
    }
}

std::string formatD(long long value, int minDigits) {
    std::string digits = digitsOf(magnitudeOf(value));
    // The minimum counts digits without the sign, so -5 with 3 gives -005. A minimum of zero or
    // less adds nothing.
    if (minDigits > kMaxDigits) minDigits = kMaxDigits;
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
}

std::string formatN0(long long value, std::string_view separator) {
    return (value < 0 ? "-" : "") + grouped(digitsOf(magnitudeOf(value)), separator);
}

std::string formatN0(long long value, Language language) {
    return formatN0(value, thousandsSeparator(language));
}

FormatResult formatValue(const FormatArg& value, std::string_view spec, Language language) {
    if (spec.empty()) return plain(value, language);
    if (std::holds_alternative<std::string>(value.value()))
        return {"", "numeric format \"" + std::string(spec) + "\" given a string"};
    // Clearing this bit also changes 0, # and the point, but none of them becomes D, N or F, so
    // custom patterns fall through to the last line.
    char kind = static_cast<char>(spec[0] & ~0x20);  // upper-case the spec letter
    if (kind == 'D' || kind == 'N' || kind == 'F') {
        int precision = 0;
        if (!parsePrecision(spec.substr(1), kind == 'D' ? 1 : 2, precision))
            return {"", "bad precision in format \"" + std::string(spec) + "\""};
        if (kind == 'D') {
            auto i = std::get_if<long long>(&value.value());
            if (!i) return {"", "format \"" + std::string(spec) + "\" needs an integer"};
            return {formatD(*i, precision), ""};
        }
        Decimal d = toDecimal(value, precision);
        if (d.special) return {sign(d) + d.integer, ""};
        std::string integer =
            kind == 'N' ? grouped(d.integer, thousandsSeparator(language)) : d.integer;
        return {sign(d) + withFraction(integer, d.fraction, language), ""};
    }
    return custom(value, spec, language);
}

FormatResult formatComposite(std::string_view pattern, std::span<const FormatArg> args,
                             Language language) {
    auto fail = [&](const std::string& why) {
        return FormatResult{"", "format \"" + std::string(pattern) + "\": " + why};
    };
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("stray '}' at " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The item ends at the first closing brace, so a spec cannot contain one. In {0,-8:N2} the
        // colon is split off first, leaving index 0, alignment -8 and spec N2; a comma after the
        // colon thus belongs to the spec.
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) return fail("unclosed '{' at " + std::to_string(i));
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        size_t colon = item.find(':');
        std::string_view head = item.substr(0, colon);
        std::string_view spec = colon == std::string_view::npos ? "" : item.substr(colon + 1);
        size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        int index = -1;
        auto [ptr, ec] =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars skips no blanks and may stop early, so the whole text must have been used; a
        // minus would parse, hence the test for negatives.
        if (indexText.empty() || ec != std::errc() || ptr != indexText.data() + indexText.size() ||
            index < 0)
            return fail("item \"{" + std::string(item) + "}\" has no argument index");
        if (static_cast<size_t>(index) >= args.size())
            return fail("item {" + std::to_string(index) + "} but " + std::to_string(args.size()) +
                        " argument(s) given");
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view a = head.substr(comma + 1);
            auto [aptr, aec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (a.empty() || aec != std::errc() || aptr != a.data() + a.size() || alignment > 999 ||
                alignment < -999)
                return fail("item \"{" + std::string(item) + "}\" has a bad alignment");
        }
        FormatResult value = formatValue(args[static_cast<size_t>(index)], spec, language);
        if (!value.ok()) return fail(value.error);
        // Alignment pads to a width in characters (right-aligned when positive).
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t length = 0;
        // Counts characters by passing over UTF-8 continuation bytes (10xxxxxx): né is three bytes
        // but length 2, so a width of 4 adds two spaces.
        for (unsigned char b : value.text) length += (b & 0xC0) != 0x80;
        // The comparison comes first because the unsigned difference would wrap for text longer
        // than the width, which is kept whole.
        std::string padding(length < width ? width - length : 0, ' ');
        out += alignment > 0 ? padding + value.text : value.text + padding;
        i = close + 1;
    }
    return {out, ""};
}

FormatResult formatComposite(std::string_view pattern, std::initializer_list<FormatArg> args,
                             Language language) {
    return formatComposite(pattern, std::span<const FormatArg>(args.begin(), args.size()),
                           language);
}

FormatResult formatComposite(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return formatComposite(pattern, args, deviceLanguage());
}

std::string formatTime(float seconds) {
    if (!std::isfinite(seconds)) return "--:--";
    constexpr float kLimit = 1e9f;
    // Keeps the conversion to int below in range, as 1e9 is under 2^31.
    if (seconds > kLimit) seconds = kLimit;
    if (seconds < -kLimit) seconds = -kLimit;
    // Single precision on purpose: 75.2 s shows as 75:19, as on the game's own clocks.
    float scaled = seconds * 100.0f;
    // The left field is whole seconds, not minutes, and both fields are cut, not rounded: 3.5
    // gives 3 and 350 mod 100 = 50, so 03:50.
    int whole = static_cast<int>(seconds);
    int hundredths = static_cast<int>(std::fmod(scaled, 100.0f));
    return formatD(whole, 2) + ":" + formatD(hundredths, 2);
}

}  // namespace platform
