// quimby: the game. See docs/automation.md for the command line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "game_runner.h"
#include "platform/core/component_catalogue.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = platform::parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "quimby: %s\n%s", error.c_str(), platform::runOptionsUsage());
        return 2;
    }
    // Help wins over every later option; asked for, it goes to standard output with exit code 0,
    // while a usage error goes to standard error with 2.
    if (options->showHelp) {
        std::fputs(platform::runOptionsUsage(), stdout);
        return 0;
    }
    if (options->showComponents) {
        if (options->componentsAsJson)
            platform::printComponentCatalogueJson(std::cout);
        else
            platform::printComponentCatalogue(std::cout);
        return 0;
    }
    // Reached only without --components, since the branch above has returned.
    if (options->componentsAsJson) {
        std::fprintf(stderr, "quimby: --json goes with --components\n%s",
                     platform::runOptionsUsage());
        return 2;
    }
    // The runner keeps this pointer rather than a copy; argv outlives it, and locateContent
    // accepts null.
    quimby::GameRunner runner(*options, argc > 0 ? argv[0] : nullptr);
    return runner.run();
}
