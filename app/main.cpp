// quimby: the game. See docs/automation.md for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "game_runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = platform::parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "quimby: %s\n%s", error.c_str(), platform::runOptionsUsage());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(platform::runOptionsUsage(), stdout);
        return 0;
    }
    quimby::GameRunner runner(*options, argc > 0 ? argv[0] : nullptr);
    return runner.run();
}
