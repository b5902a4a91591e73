#pragma once
// Who touched an enemy's area: the tag of the body, or of the rigid body that carries the
// collider (the hero's feet and head boxes hang under his body).
#include <string>

namespace platform {
class Collider;
class Entity;
}  // namespace platform

namespace quimby::enemyTouch {

bool touchedBy(platform::Collider& other, const std::string& tag);

// Stops the path mover that carries a dead enemy: its `velocidad` becomes 0 and its `vivo`
// false, so the enemy halts where it is and counts as dead. Nothing when the entity holds no
// path mover.
void stopPathMover(platform::Entity& mover);

}  // namespace quimby::enemyTouch
