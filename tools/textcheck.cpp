// textcheck CONTENT [SCENE...]: checks the localised texts of a content folder (every key in
// every language, no unused entry, every text fits its box and has its glyphs) and prints one
// line per problem. Exit 0 when all is well, 1 with problems, 2 for broken content.
#include <cstdio>
#include <exception>

#include "text/textCheck.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: textcheck CONTENT [SCENE...]\n");
        return 2;
    }
    quimby::TextCheckOptions options;
    options.content = argv[1];
    for (int i = 2; i < argc; ++i) options.scenes.emplace_back(argv[i]);
    try {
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
