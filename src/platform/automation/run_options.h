#pragma once
// The command line of the game (see docs/automation.md).
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RunOptions {
    bool headless = false;
    bool noDraw = false;  // --no-draw: a headless run that simulates without drawing
    std::optional<double> seconds;
    std::optional<long> frames;
    double dt = 1.0 / 60.0;
    std::string scene;  // name, build index or file; empty: the start scene
    std::string inputFile;
    std::string traceFile;
    std::vector<std::string> watch;
    std::string screenshotFile;
    double screenshotAt = 0;
    std::string dataDir;
    std::string language;
    std::string contentDir;
    std::optional<unsigned long long> seed;
    bool signInFails = false;
    bool showHelp = false;
    bool showComponents = false;    // --components: the catalogue of components, then exit
    bool componentsAsJson = false;  // --json with it

    // Frames a headless run simulates (0: until the game quits).
    long frameCount() const;
};

// Parses argv; returns the problem on failure.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);

const char* runOptionsUsage();

}  // namespace platform
