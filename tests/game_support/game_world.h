#pragma once
// The pieces every test of the game's components builds its small world from: a world over
// the repository's content with physics, sound and input, static blocks, tagged trigger areas,
// the manager as a shared instance, and the hero's body with his controller.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace quimby {
class gameMANAGEMENT;
class PlayerMovement;
}  // namespace quimby

namespace gametest {

// A world over `content` (the repository's content when null) with physics, sound and input
// (input only `withInput`).
std::unique_ptr<platform::World> makeGameWorld(std::shared_ptr<platform::Content> content = nullptr,
                                               bool withInput = true);

// A static block; `oneWay` makes it a platform passable from below.
platform::Entity* addBlock(platform::World& world, platform::Vec2 center, platform::Vec2 size,
                           bool oneWay = false);
// A trigger area with a tag ("Death", "trampolin"...).
platform::Entity* addArea(platform::World& world, platform::Vec2 center, platform::Vec2 size,
                          const std::string& tag);

// The manager on an inactive entity: it never wakes, only its fields and its shared instance
// are used.
quimby::gameMANAGEMENT* addDormantManager(platform::World& world);

// A dormant manager holding a new game's progress (nothing won, no times), kept across loads
// as the start scene keeps it.
quimby::gameMANAGEMENT* addNewGameManager(platform::World& world);

// The hero as the template builds him, reduced to what the controller needs: a body with
// the beat's gravity, a box collider, a sound source and `PlayerMovement` on ground layer 0.
quimby::PlayerMovement* addHero(platform::World& world, platform::Vec2 at);

void stepFrames(platform::World& world, int count, double frameTime);

}  // namespace gametest
