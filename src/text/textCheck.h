#pragma once
// The content check of the localised texts (run by tools/textcheck in the tests, never while
// playing). It reports, naming the key and the language:
//  - a key of the English table that another language lacks, or a key only another has;
//  - a table entry that no text of the content names;
//  - a text that does not fit its box at its size and font (measured by the text widget
//    itself, on the reference screen of 1280 x 720);
//  - a character of a text that the font of its language does not have (a missing-glyph box).
// Broken tables or scenes throw ContentError.
#include <filesystem>
#include <string>
#include <vector>

namespace quimby {

struct TextCheckOptions {
    std::filesystem::path content;    // the content folder
    std::vector<std::string> scenes;  // scenes whose texts are measured; empty: the build table
};

std::vector<std::string> checkTexts(const TextCheckOptions& options);

// The text widgets of the scenes that show letters but name no key (texts still to translate,
// such as those a new level brings; numbers and times are left out). Not problems: a list.
std::vector<std::string> untranslatedTexts(const TextCheckOptions& options);

}  // namespace quimby
