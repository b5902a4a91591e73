#pragma once
// Reading the line-based text of sound and music definitions: '#' starts a comment, blank
// lines are skipped, words are separated by spaces or tabs. Every helper that can fail throws
// AudioError with the file and line, so callers only say what they expected.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DefinitionLine {
    int number = 0;                       // 1-based line in the file
    std::vector<std::string_view> words;  // views into the text given to splitDefinitionLines
};

std::vector<DefinitionLine> splitDefinitionLines(std::string_view text);

// Reads a whole file; throws AudioError when it cannot be read.
std::string readDefinitionFile(const std::string& path);

// Context for the messages of the parsers below.
struct DefinitionPlace {
    const std::string& file;
    int line;
    [[noreturn]] void fail(const std::string& problem) const;
};

// A finite decimal number ("0.25", "-3", "1e-2") in [min, max]; `what` names the value.
double parseDefinitionNumber(std::string_view word, double min, double max, std::string_view what,
                             const DefinitionPlace& place);

// Like parseDefinitionNumber, but also accepts a fraction "a/b" ("1/4", "2/3").
double parseDefinitionAmount(std::string_view word, double min, double max, std::string_view what,
                             const DefinitionPlace& place);

// A whole number in [min, max].
long long parseDefinitionInteger(std::string_view word, long long min, long long max,
                                 std::string_view what, const DefinitionPlace& place);

// "yes"/"no" (also "true"/"false", "on"/"off").
bool parseDefinitionFlag(std::string_view word, std::string_view what,
                         const DefinitionPlace& place);

std::string quoted(std::string_view word);

}  // namespace platform
