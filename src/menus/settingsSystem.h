#pragma once
// The player's settings file ("settings.json" in the data folder, beside the save): read when
// a world is made, its remapped controls laid over the content's bindings, and written again
// whenever the options change one of them. A damaged file is renamed aside (never deleted) and
// the defaults are used, with a log line.
#include <filesystem>

#include "menus/controlsRemap.h"
#include "menus/playerSettings.h"
#include "platform/core/world_system.h"

namespace platform {
class World;
}

namespace quimby {

class SettingsSystem : public platform::WorldSystem {
  public:
    static constexpr const char* kFileName = "settings.json";
    // A shake's amplitude while the reduced camera shake is on.
    static constexpr float kReducedShakeScale = 0.25f;

    static SettingsSystem* find(const platform::World& world);
    // Adds the system to the world: reads the file and applies its controls to the world's
    // input system (when it has one).
    static SettingsSystem& install(platform::World& world);

    const PlayerSettings& settings() const { return settings_; }
    // The content's own controls of every button action, as they were before the file's.
    const DefaultControls& defaults() const { return defaults_; }

    // Each change is written to the file at once.
    void setReducedCameraShake(bool on);
    void setColourSafe(bool on);
    void setControl(const std::string& action, const ControlChoice& choice);
    void resetControls();

    // Throws platform::StorageError when the data folder cannot be had.
    static std::filesystem::path filePath();
    // The file's settings; defaults when it is missing, unreadable or damaged (then set aside).
    static PlayerSettings readFile();

    explicit SettingsSystem(platform::World& world) : world_(world) {}

  private:
    void applyControls();
    void write() const;

    platform::World& world_;
    PlayerSettings settings_;
    DefaultControls defaults_;
};

}  // namespace quimby
