#pragma once
// Settings of this run that come from the command line, readable by every module.
#include <cstdint>
#include <string>

namespace platform {

struct RunSettings {
    bool headless = false;
    double frameStep = 1.0 / 60.0;  // headless frame time
    std::string contentDir;
    std::string dataDir;   // empty: the user's data folder
    std::string language;  // empty: from the environment
    std::uint64_t seed = 1;
    bool signInFails = false;  // make the games service refuse sign-in
};

RunSettings& runSettings();

}  // namespace platform
