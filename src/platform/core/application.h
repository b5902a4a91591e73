#pragma once
// Screen and device settings that the game changes while it runs: target frame rate, quality
// level, cursor visibility and lock, the wish to quit. Backends read them every frame.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Application {
    int targetFrameRate = 60;  // -1: as fast as the display allows
    int qualityLevel = 0;
    bool cursorVisible = true;
    bool cursorLocked = false;
    bool quitRequested = false;
    // Resolution and full screen asked for by the game; the window backend applies them.
    int requestedWidth = 1280;
    int requestedHeight = 720;
    bool requestedFullscreen = false;
    int resolutionRevision = 0;  // raised by setResolution so backends notice a change

    void setResolution(int width, int height, bool fullscreen) {
        requestedWidth = width;
        requestedHeight = height;
        requestedFullscreen = fullscreen;
        ++resolutionRevision;
    }
    void quit() { quitRequested = true; }
};

Application& application();

class World;
struct RunSettings;

// Modules add their systems to every world the game makes (physics, drawing, sound, input).
// Installers run in ascending order.
using SystemInstaller = std::function<void(World&, const RunSettings&)>;
bool registerSystemInstaller(const char* name, int order, SystemInstaller installer);
void installSystems(World& world, const RunSettings& settings);
std::vector<std::string> installedSystemNames();

}  // namespace platform
