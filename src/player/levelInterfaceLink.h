#pragma once
// A spawned hero comes from a template that cannot name the level's own entities, so his
// links to the level interface (the touch controls, the Y and X buttons, the flight-time and
// dash-ready indicators) are made when he is placed. Only empty links are filled: whatever
// the content set stays. The entities are found by the names the interface templates give
// them: "pocketCanvas" (with its OnScreenStick), "BotonY", "BotonX", "FlightTime",
// "DashReady"; every on-screen button without a hero gets this one.
namespace platform {
class World;
}

namespace quimby {

class PlayerMovement;

void linkLevelInterface(platform::World& world, PlayerMovement& hero);

}  // namespace quimby
