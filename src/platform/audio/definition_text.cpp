/*
 * Reads sound and tune definitions, splits them into numbered lines of words, and turns single
 * words into checked numbers, fractions, whole numbers or flags. The words are views into the text
 * passed in, which must outlive them. The number parsers take the allowed range, ends included,
 * and a bad word goes to DefinitionPlace::fail, which throws an AudioError with the file and line.
 */
#include "platform/audio/definition_text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_error.h"

namespace platform {
namespace {

// Uses the stream's default six significant digits without trailing zeros, so messages show 0.5 as
// "0.5" and 1e9 as "1e+09".
std::string formatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string rangeText(double min, double max) {
    return formatNumber(min) + " to " + formatNumber(max);
}

// A comment starts at a '#' that begins a word; inside a word it is a sharp (F#3).
std::size_t commentStart(std::string_view line) {
    // In "F#3 # high" the first '#' follows a letter and stays in the word; the second follows a
    // space and starts the comment.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
    return line.size();
}

}  // namespace

std::vector<DefinitionLine> splitDefinitionLines(std::string_view text) {
    std::vector<DefinitionLine> lines;
    int number = 0;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        // Blank and comment lines are counted although they are dropped below, so numbers match
        // the file: "\n# x\nvolume 1" gives a single entry with number 3.
        ++number;
        line = line.substr(0, commentStart(line));
        DefinitionLine parsed{number, {}};
        std::size_t i = 0;
        // A carriage return separates words like a space, so files with Windows line ends give the
        // same words.
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            if (i > start) parsed.words.push_back(line.substr(start, i - start));
        }
        if (!parsed.words.empty()) lines.push_back(std::move(parsed));
        if (end == text.size()) break;
        begin = end + 1;
    }
    return lines;
}

std::string readDefinitionFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError(path, 0, "cannot open the file");
    std::ostringstream content;
    // An empty file sets only the fail bit of `content`, so it comes back as empty text rather
    // than as an error.
    content << in.rdbuf();
    if (in.bad()) throw AudioError(path, 0, "cannot read the file");
    return content.str();
}

void DefinitionPlace::fail(const std::string& problem) const {
    throw AudioError(file, line, problem);
}

double parseDefinitionNumber(std::string_view word, double min, double max, std::string_view what,
                             const DefinitionPlace& place) {
    double value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars does not accept a leading plus, so it is skipped here: "+3" reads as 3.
    if (!word.empty() && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // The pointer check refuses leftovers such as the "x" in "12x"; the finite check refuses "inf"
    // and "nan", which from_chars accepts.
    if (ec != std::errc() || ptr != last || !std::isfinite(value))
        place.fail(std::string(what) + " must be a number, not " + quoted(word));
    if (value < min || value > max)
        place.fail(std::string(what) + " must be " + rangeText(min, max) + ", not " +
                   std::string(word));
    return value;
}

double parseDefinitionAmount(std::string_view word, double min, double max, std::string_view what,
                             const DefinitionPlace& place) {
    std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return parseDefinitionNumber(word, min, max, what, place);
    double limit = 1e9;
    // Both parts have limits of their own, and only the quotient must lie in min..max: with a
    // range of 0 to 1, "3/4" passes as 0.75 although 3 alone would be refused. A fraction cannot
    // have a negative part.
    double top = parseDefinitionNumber(word.substr(0, slash), 0, limit, what, place);
    double bottom = parseDefinitionNumber(word.substr(slash + 1), 0, limit, what, place);
    if (bottom == 0) place.fail(std::string(what) + " divides by zero in " + quoted(word));
    double value = top / bottom;
    if (value < min || value > max)
        place.fail(std::string(what) + " must be " + rangeText(min, max) + ", not " +
                   std::string(word));
    return value;
}

long long parseDefinitionInteger(std::string_view word, long long min, long long max,
                                 std::string_view what, const DefinitionPlace& place) {
    long long value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (!word.empty() && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // "2.5" stops at the dot and is refused. A number too large for long long also ends here, not
    // in the range message.
    if (ec != std::errc() || ptr != last)
        place.fail(std::string(what) + " must be a whole number, not " + quoted(word));
    if (value < min || value > max)
        place.fail(std::string(what) + " must be " + std::to_string(min) + " to " +
                   std::to_string(max) + ", not " + std::string(word));
    return value;
}

bool parseDefinitionFlag(std::string_view word, std::string_view what,
                         const DefinitionPlace& place) {
    if (word == "yes" || word == "true" || word == "on") return true;
    if (word == "no" || word == "false" || word == "off") return false;
    // fail() throws, so no value is needed after it. The match is exact, so "Yes" ends here too.
    place.fail(std::string(what) + " must be yes or no, not " + quoted(word));
}

std::string quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

}  // namespace platform
