/*
 * Watches the keyboard at the start of each frame and flips the full-screen mode on F11 or
 * Alt+Enter. The application's requested mode is the reference: its opposite is applied, then
 * copied to the game manager and to an options panel if the world has one. After an Alt+Enter,
 * beginFrame also goes through the input actions so that the same Return does not reach the menus.
 */
#include "menus/displayHotkeys.h"

#include <SDL2/SDL_scancode.h>

#include "core/gameMANAGEMENT.h"
#include "menus/optionsLogic.h"
#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/toggle.h"

namespace quimby {

namespace {

// Nothing reads this constant: initialising it is what registers the installer. The order value
// puts the system after the input system, whose key states beginFrame relies on.
[[maybe_unused]] const bool kInstalled =
    platform::registerSystemInstaller("display hotkeys", platform::frame_order::kInputSystem + 2,
                                      [](platform::World& world, const platform::RunSettings&) {
                                          world.addSystem<DisplayHotkeys>();
                                      });

}  // namespace

void DisplayHotkeys::beginFrame(platform::World& world) {
    platform::InputSystem* input = platform::InputSystem::find(world);
    if (!input) return;
    const platform::DeviceState& keys = input->devices();
    // Alt counts while held, but Enter and F11 only in the frame they go down, so keeping the keys
    // pressed switches once. Pressing Alt after Enter is already down does nothing.
    const bool alt = keys.key(SDL_SCANCODE_LALT) || keys.key(SDL_SCANCODE_RALT);
    const bool altEnter = alt && (input->keyPressedThisFrame(SDL_SCANCODE_RETURN) ||
                                  input->keyPressedThisFrame(SDL_SCANCODE_KP_ENTER));
    if (!input->keyPressedThisFrame(SDL_SCANCODE_F11) && !altEnter) return;
    toggleFullscreen(world);
    // Alt+Enter is not also a press of the selected button: the actions on Return forget this
    // frame's press (the key stays held, so it counts again only when pressed again).
    if (altEnter)
        for (platform::InputAction* action : input->actions())
            for (const platform::InputBinding& b : action->bindings())
                if (b.kind == platform::BindingKind::Key &&
                    (b.codes[0] == SDL_SCANCODE_RETURN || b.codes[0] == SDL_SCANCODE_KP_ENTER))
                    action->beginFrame();
}

void DisplayHotkeys::toggleFullscreen(platform::World& world) {
    platform::Application& app = platform::application();
    const bool on = !app.requestedFullscreen;
    // The size is passed on unchanged, so only the mode differs from the last request.
    app.setResolution(app.requestedWidth, app.requestedHeight, on);
    if (gameMANAGEMENT* gm = gameMANAGEMENT::Instancia.get()) gm->fullscreen = on;
    if (optionsLogic* options = world.findFirst<optionsLogic>()) {
        options->fullscreen = on;
        // Set without notifying, so that showing the new state is not taken for a click on the
        // toggle.
        if (options->toggle) options->toggle->setIsOnWithoutNotify(on);
    }
}

}  // namespace quimby
