/*
 * After each frame's update, opens the in-game menu if the input system saw the focus go in that
 * frame.
 */
#include "menus/focusPause.h"

#include "menus/gameMenuManagement.h"
#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"

namespace quimby {

namespace {

[[maybe_unused]] const bool kInstalled = platform::registerSystemInstaller(
    "focus pause", platform::frame_order::kInputSystem + 3,
    [](platform::World& world, const platform::RunSettings&) { world.addSystem<FocusPause>(); });

}  // namespace

void FocusPause::afterUpdate(platform::World& world) {
    const platform::InputSystem* input = platform::InputSystem::find(world);
    if (!input || !input->focusLostThisFrame()) return;
    gameMenuManagement* menu = world.findFirst<gameMenuManagement>();
    // pausarJuego is a toggle, so calling it with the menu already open could resume the game; its
    // own conditions decide whether it may open.
    if (menu && !menu->pausado) menu->pausarJuego();
}

}  // namespace quimby
