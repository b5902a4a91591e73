#pragma once
// What the thrown things share: the bomb's and the shot's throw (once the hero's way, or a
// push downwards every frame), the aimed launch turrets and bursts give their copies, and the
// clip lists they play.
#include <cstddef>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class Component;
class Entity;
class Rigidbody2D;
}  // namespace platform

namespace quimby {

class PlayerMovement;

namespace projectile {

// Launches closer than this to the target give no push: there is no direction to aim in.
inline constexpr float kSameSpot = 0.00001f;

// One frame of the throw. Without a hero an automatic thing looks for him; a thrown thing
// with a hero gets one push of `force` the way he faces (and `thrown` is set), an automatic
// one a downward push of `force` in every frame.
void throwStep(platform::Component& self, platform::Ref<PlayerMovement>& player, bool automatic,
               bool& thrown, float force, platform::Rigidbody2D* body);

// An impulse of `force` on the copy's body along the unit vector from `from` to `to`.
void launchTowards(platform::Entity& copy, platform::Vec2 from, platform::Vec2 to, float force);

// Plays clips[index] on the source; nothing when either is missing.
void playClip(platform::AudioSource* source, const std::vector<platform::ClipPtr>& clips,
              std::size_t index);

}  // namespace projectile
}  // namespace quimby
