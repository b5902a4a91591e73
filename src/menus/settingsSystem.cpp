/*
 * Holds the player's settings for one world and keeps the input bindings and the file in step with
 * them. An installer registered during static initialisation calls install, which notes the
 * content's bindings, reads the file and lays its controls over them. Later changes go to
 * settings_ first, then to the bindings where controls are concerned, then to the file. Storage
 * errors and damaged text end in a log line, so the game goes on with the defaults or with what is
 * in memory.
 */
#include "menus/settingsSystem.h"

#include <string>

#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/storage_error.h"

namespace quimby {

namespace {

// After the input system, whose bindings the file's controls replace.
[[maybe_unused]] const bool kInstalled = platform::registerSystemInstaller(
    "settings", platform::frame_order::kInputSystem + 1,
    [](platform::World& world, const platform::RunSettings&) { SettingsSystem::install(world); });

}  // namespace

SettingsSystem* SettingsSystem::find(const platform::World& world) {
    return world.system<SettingsSystem>();
}

// A second call for the same world returns the system already there. defaults_ must be taken
// before applyControls: afterwards the input system holds the player's controls, and resetControls
// would have lost the content's.
SettingsSystem& SettingsSystem::install(platform::World& world) {
    if (SettingsSystem* existing = find(world)) return *existing;
    auto& system = world.addSystem<SettingsSystem>(world);
    if (platform::InputSystem* input = platform::InputSystem::find(world))
        system.defaults_ = currentControls(*input);
    system.settings_ = readFile();
    system.applyControls();
    return system;
}

std::filesystem::path SettingsSystem::filePath() {
    return platform::userDataFolder() / kFileName;
}

PlayerSettings SettingsSystem::readFile() {
    // Declared outside the try so that the handler below can name and move the file.
    std::filesystem::path path;
    try {
        path = filePath();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return {};
        // One byte more than parsePlayerSettings accepts, so that a text of 65537 bytes can reach
        // its length check and be treated as damaged.
        const std::vector<std::uint8_t> bytes =
            platform::readFileBytes(path, kSettingsMaxBytes + 1);
        return parsePlayerSettings(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const SettingsError& e) {
        std::string line = "Settings file " + path.string() + " is damaged (" + e.what() + ")";
        // Needs a try of its own: the StorageError handler further down does not catch what is
        // thrown inside this one. Moving the file away also keeps the next write from replacing
        // it.
        try {
            const std::filesystem::path aside = platform::moveAside(path);
            line += "; set aside as " + aside.filename().string() + ", using the default settings";
        } catch (const platform::StorageError& moved) {
            line += std::string("; cannot set it aside (") + moved.what() +
                    "), using the default settings";
        }
        platform::logLine(line);
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string("Settings file cannot be read (") + e.what() +
                          "), using the default settings");
    }
    return {};
}

// The quimby:: below is needed, because this member hides the free function of the same name.
void SettingsSystem::applyControls() {
    if (platform::InputSystem* input = platform::InputSystem::find(world_))
        quimby::applyControls(*input, defaults_, settings_);
}

// A storage failure is logged and not passed on; settings_ still holds the change for this run.
void SettingsSystem::write() const {
    try {
        platform::writeFileAtomically(filePath(), writePlayerSettings(settings_));
    } catch (const platform::StorageError& e) {
        platform::logLine(std::string("Settings file not written: ") + e.what());
    }
}

void SettingsSystem::setReducedCameraShake(bool on) {
    if (settings_.reducedCameraShake == on) return;
    settings_.reducedCameraShake = on;
    write();
}

void SettingsSystem::setColourSafe(bool on) {
    if (settings_.colourSafe == on) return;
    settings_.colourSafe = on;
    write();
}

// Merges instead of replacing: with key F and pad button A kept, a choice of key G and no pad
// gives G and A. The [] makes an empty entry for an action not yet remapped.
void SettingsSystem::setControl(const std::string& action, const ControlChoice& choice) {
    ControlChoice& kept = settings_.controls[action];
    if (!choice.key.empty()) kept.key = choice.key;
    if (!choice.pad.empty()) kept.pad = choice.pad;
    applyControls();
    write();
}

void SettingsSystem::resetControls() {
    settings_.controls.clear();
    applyControls();
    write();
}

}  // namespace quimby
