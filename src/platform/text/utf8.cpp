/*
 * Converts between UTF-8 bytes and code points and sorts code points into the classes used for
 * line breaking and drawing. decodeUtf8 and utf8Length both step through the text with decodeOne
 * and both move on by one byte when it fails, which is what keeps their counts equal. The class
 * tests are plain range checks without state, and their ranges overlap, so a caller may need to
 * ask more than one of them.
 */
#include "platform/text/utf8.h"

namespace platform {
namespace {

// Decodes one sequence at text[i]; returns false when it is malformed.
bool decodeOne(std::string_view text, size_t i, char32_t& value, size_t& length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        value = lead;
        length = 1;
        return true;
    }
    // The lead byte gives the number of continuation bytes, the top bits of the value, and the
    // smallest value that needs this length.
    size_t need = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        need = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        need = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        need = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte without a lead (0x80 to 0xBF), or a byte from 0xF8 up.
        return false;
    }
    // i + need is the index of the sequence's last byte, so the loop below stays inside the text.
    if (i + need >= text.size()) return false;  // truncated at the end
    for (size_t k = 1; k <= need; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return false;
        // Each continuation byte adds 6 bits. For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0, below 0x80), values past the Unicode range,
    // and surrogates.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    length = need + 1;
    return true;
}

}  // namespace

std::vector<CodePoint> decodeUtf8(std::string_view text) {
    std::vector<CodePoint> out;
    // A code point takes at least one byte, so the byte count is an upper bound and the vector
    // does not regrow.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t value = 0;
        size_t length = 0;
        if (!decodeOne(text, i, value, length)) {
            // A failed decode may have left a partial value, so it is overwritten. Moving on by
            // one byte lets the next good character survive: E2 82 41 gives U+FFFD, U+FFFD, 'A'.
            value = kReplacementCharacter;
            length = 1;
        }
        out.push_back({value, i, length});
        i += length;
    }
    return out;
}

size_t utf8Length(std::string_view text) {
    size_t count = 0;
    size_t i = 0;
    while (i < text.size()) {
        char32_t value = 0;
        size_t length = 0;
        // Must skip the same single byte as decodeUtf8, or the two would disagree on bad input.
        if (!decodeOne(text, i, value, length)) length = 1;
        i += length;
        ++count;
    }
    return count;
}

void appendUtf8(std::string& out, char32_t c) {
    // Values that UTF-8 cannot encode become U+FFFD, so what is appended decodes again without
    // errors.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, is split into 0x2, 0x02 and 0x2C and written as E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Zero-width U+200B and U+FEFF count as white space here too, although they have no width.
bool isWhitespace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// U+FFFD passes, so a replaced bad byte counts as something to draw.
bool isVisibleCharacter(char32_t c) {
    if (isWhitespace(c) || c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    return !(c >= 0x200B && c <= 0x200F) && c != 0x2060 && c != 0xFEFF;
}

// Includes the ideographic space U+3000, which is white space as well, and closing punctuation
// such as U+3002, which isNoBreakBefore holds back. A true result alone therefore does not settle
// that a line may break here.
bool isBreakAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // hangul jamo
           (c >= 0x2E80 && c <= 0x303F) ||  // CJK radicals, symbols and punctuation
           (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, hangul compatibility jamo, kana ext.
           (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed CJK, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // fullwidth and halfwidth forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// An exact list, not ranges: a mark that is missing from it may start a line. Both the ASCII and
// the fullwidth forms of the common marks have to be listed.
bool isNoBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0xFF09:
        case 0x3009:
        case 0x300B:
        case 0x30FC:
        case 0x3063:
        case 0x30C3:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x2026:
        case '!':
        case '?':
        case '.':
        case ',':
        case ')':
        case ']':
        case '}':
        case ':':
        case ';':
            return true;
        default:
            return false;
    }
}

}  // namespace platform
