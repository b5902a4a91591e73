// textcheck CONTENT [SCENE...]: checks the localised texts of a content folder (every key in
// every language, no unused entry, every text fits its box and has its glyphs) and prints one
// line per problem. Exit 0 when all is well, 1 with problems, 2 for broken content.
// textcheck --untranslated CONTENT [SCENE...]: lists the texts with letters that name no key.
#include <cstdio>
#include <exception>
#include <string_view>

#include "text/textCheck.h"

int main(int argc, char** argv) {
    int first = 1;
    const bool listing = argc > 1 && std::string_view(argv[1]) == "--untranslated";
    if (listing) ++first;
    if (argc <= first) {
        std::fprintf(stderr, "usage: textcheck [--untranslated] CONTENT [SCENE...]\n");
        return 2;
    }
    quimby::TextCheckOptions options;
    options.content = argv[first];
    for (int i = first + 1; i < argc; ++i) options.scenes.emplace_back(argv[i]);
    try {
        if (listing) {
            for (const auto& t : quimby::untranslatedTexts(options)) std::printf("%s\n", t.c_str());
            return 0;
        }
        const auto problems = quimby::checkTexts(options);
        for (const auto& p : problems) std::printf("%s\n", p.c_str());
        if (!problems.empty()) {
            std::printf("%zu problem(s) in the texts\n", problems.size());
            return 1;
        }
        std::printf("texts: all keys, sizes and glyphs are fine\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content error: %s\n", e.what());
        return 2;
    }
}
