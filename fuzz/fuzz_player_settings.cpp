// Feeds arbitrary bytes to the player's settings reader (settings.json beside the save). Either
// refuses them with a SettingsError or reads settings that write back to a text read as the
// same settings.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menus/playerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quimby::PlayerSettings settings;
    try {
        settings = quimby::parsePlayerSettings(text);
    } catch (const quimby::SettingsError&) {
        return 0;
    }
    try {
        if (quimby::parsePlayerSettings(quimby::writePlayerSettings(settings)) != settings)
            std::abort();
    } catch (const quimby::SettingsError&) {
        std::abort();  // what the game writes it must read
    }
    return 0;
}
