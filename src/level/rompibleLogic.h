#pragma once
// A block broken for good by the robot form's strikes (from below, from above, as set), by
// shots when `disparable`, and by anything deadly (tagged "Death": explosions, bombs, spikes)
// entering its trigger area.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class BoxCollider;
class Collider;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class rompibleLogic : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::ParticleSystem> particulas;  // the debris
    platform::Ref<platform::Entity> objeto;              // the visible block
    bool golpeableHaciaArriba = false;                   // the robot's strike from below
    bool golpeableHaciaAbajo = false;                    // the robot's pound from above
    bool disparable = false;                             // the robot's shots

    // State.
    platform::Ref<PlayerMovement> player;
    platform::Ref<platform::BoxCollider> collider;
    platform::Ref<platform::AudioSource> sonido;  // holds the break sound

    // Whether a body with this tag entering the area breaks the block, with the hero's
    // strikes as given.
    bool breaksOn(const std::string& tag, bool cabezaTocha, bool impactoTocho) const;
    // Breaks the block (once: a broken block has no collider left to be touched through).
    void romper();
    // The block whose visible block `piece` is, if any.
    static rompibleLogic* ofPiece(platform::Entity& piece);
    // A shot (tagged `tag`) burst on the visible block: it breaks, if whole, as if the shot
    // had entered its area. A shot stopped on the block by the physics' continuous collision
    // bursts there before the area sees it, so the shot tells the block itself.
    void shotOnPiece(const std::string& tag);

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
