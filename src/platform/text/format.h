#pragma once
// Number and text formatting for on-screen values: the composite format with "{N}" and
// "{N:spec}" items, the integer formats "D2" and "N0", and the time display "SS:HH".
//
// Separators by language (thousands / decimal):
//   English, Chinese, Japanese, Korean, Other   ","        "."
//   Spanish, Italian, German, Portuguese         "."        ","
//   French                                       U+202F     ","   (narrow no-break space)
//   Russian                                      U+00A0     ","   (no-break space)
// Both no-break spaces are in DejaVu Sans, so they render with the Latin font.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/text/language.h"

namespace platform {

// One argument of a composite format: an integer, a float, a double or a string.
class FormatArg {
  public:
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T v)
        : value_(static_cast<long long>(v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}

    const std::variant<long long, float, double, std::string>& value() const { return value_; }

  private:
    std::variant<long long, float, double, std::string> value_;
};

// A formatted text, or the reason it could not be made (the text is then empty).
struct FormatResult {
    std::string text;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Composite formatting. Items are "{index}", "{index,alignment}" and "{index[,alignment]:spec}";
// "{{" and "}}" are literal braces. Specs, for numbers only:
//   Dn   integer, at least n digits, the sign before them ("D2": 5 -> "05", -5 -> "-05")
//   Nn   grouped with the language's thousands separator, n decimals (default 2)
//   Fn   fixed, n decimals (default 2)
//   custom patterns of '0' (digit always shown), '#' (digit if significant) and one '.':
//        "00" -> at least two integer digits, "0.00" -> two decimals, "#.##" -> up to two
// Floating values round to the nearest, ties away from zero ("00" of 2.5 is "03"). A value
// that rounds to zero is shown without a minus sign. Errors: an unclosed or stray brace, a
// missing index, an index without an argument, an unknown spec, D on a non-integer, a numeric
// spec on a string.
FormatResult formatComposite(std::string_view pattern, std::span<const FormatArg> args,
                             Language language);
FormatResult formatComposite(std::string_view pattern, std::initializer_list<FormatArg> args,
                             Language language);
// With the device language's separators.
FormatResult formatComposite(std::string_view pattern, std::initializer_list<FormatArg> args);

// One value with one spec, as inside a composite item ("" is the plain form).
FormatResult formatValue(const FormatArg& value, std::string_view spec, Language language);

// "D<minDigits>": 5 -> "05", 123 -> "123", -5 -> "-05".
std::string formatD(long long value, int minDigits);
// "N0" with an explicit separator: 123456, "," -> "123,456"; -1234567 -> "-1,234,567".
std::string formatN0(long long value, std::string_view thousandsSeparator);
// "N0" with the separator of a language (table above).
std::string formatN0(long long value, Language language);

std::string_view thousandsSeparator(Language language);
std::string_view decimalSeparator(Language language);

// A time as "{0:00}:{1:00}" of its whole seconds and hundredths, both truncated, computed in
// single precision as the game's clocks are: 9.999 -> "09:99", 61.5 -> "61:50". There are no
// minutes: past 99 s the seconds simply grow ("123:45"). A negative time keeps its sign on
// both parts ("-01:-50" for -1.5), which no clock of ours shows. Non-finite values give
// "--:--" and magnitudes beyond 1e9 s are clamped there.
std::string formatTime(float seconds);

}  // namespace platform
