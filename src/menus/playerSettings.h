#pragma once
// The player's own settings that the save record has no room for: remapped controls and the
// two comfort switches (reduced camera shake, colour-safe changing blocks). They live in
// "settings.json" beside the save file; the text form is in docs/options.md.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quimby {

// A control chosen for an action: an SDL key name and a game-controller button name; an
// empty name keeps the binding the content gives.
struct ControlChoice {
    std::string key;
    std::string pad;
    bool operator==(const ControlChoice&) const = default;
};

struct PlayerSettings {
    bool reducedCameraShake = false;
    bool colourSafe = false;
    std::map<std::string, ControlChoice, std::less<>> controls;  // by action name
    bool operator==(const PlayerSettings&) const = default;
};

// A settings text that is not of the form above (its message says what is wrong).
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The biggest settings text read; a bigger file is taken as damaged.
constexpr std::size_t kSettingsMaxBytes = 64 * 1024;

// Throws SettingsError: not JSON, not an object, an unknown member, a wrong type, a key or pad
// name SDL does not know.
PlayerSettings parsePlayerSettings(std::string_view text);
// Text that parsePlayerSettings reads back to the same settings.
std::string writePlayerSettings(const PlayerSettings& settings);

}  // namespace quimby
