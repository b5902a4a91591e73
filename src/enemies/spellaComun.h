#pragma once
// What both phases of the witch do to the hero and the level in the same way: the flying-robot
// form, the blocked beat, the shooters, the music, the pause lock and the camera shake.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class CameraNoise;
class Entity;
class World;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class jumpClock;
class playerCustom;
class gameMANAGEMENT;
class gameMenuManagement;

namespace spella {

// The shooters' turret component, by its registered name: switched on and off.
void setShooters(const std::vector<platform::Ref<platform::Entity>>& shooters, bool enabled);
// The hero as the flying robot (the glider's look, no gravity, speed 7) moved to `at`.
void robotGlider(platform::World& world, PlayerMovement& player,
                 platform::Ref<playerCustom>& custom, platform::Vec2 at);
// The beat stopped, the hero out of control and the countdown's ticks silent.
void blockBeat(platform::World& world, platform::Ref<jumpClock>& clock, PlayerMovement* player);
void silenceMusic(gameMANAGEMENT* manager);
void playMusic(gameMANAGEMENT* manager, float volume);
// The in-game menu's boss lock (the pause menu is refused while it is set).
void lockPause(platform::World& world, platform::Ref<gameMenuManagement>& menu, bool locked);
// Runs on the noise component itself, so it finishes even if the witch is gone by then.
void shake(const platform::Ref<platform::CameraNoise>& noise, float intensity, float seconds);

}  // namespace spella
}  // namespace quimby
