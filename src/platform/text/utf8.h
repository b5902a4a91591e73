#pragma once
// UTF-8 helpers shared by the text code: decoding that never fails (bad bytes become U+FFFD),
// encoding, and the character classes that layout and typewriter counting need.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One decoded code point and the byte range it came from.
struct CodePoint {
    char32_t value = 0;
    size_t offset = 0;  // byte offset in the source
    size_t length = 0;  // bytes taken in the source (1 for a replaced bad byte)
};

// Decodes the whole string. Malformed, overlong or surrogate sequences give one U+FFFD per
// offending byte, so every byte of the input is accounted for.
std::vector<CodePoint> decodeUtf8(std::string_view text);

// Number of code points decodeUtf8 would give.
size_t utf8Length(std::string_view text);

void appendUtf8(std::string& out, char32_t codePoint);

// Spaces, tabs, line breaks and the Unicode space separators (no-break spaces included).
bool isWhitespace(char32_t c);

// A character that draws something: not white space, not a control character, not a
// zero-width format character. Per-character quads exist for exactly these.
bool isVisibleCharacter(char32_t c);

// Scripts written without spaces between words, where a line may break between any two
// characters: CJK ideographs, kana, hangul, fullwidth forms and CJK punctuation.
bool isBreakAnywhere(char32_t c);

// Punctuation that must not start a line (closing brackets, full stops, small kana...).
bool isNoBreakBefore(char32_t c);

}  // namespace platform
