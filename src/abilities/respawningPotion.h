#pragma once
// What the three potions share: taken on touch, they come back `tiempoReaparicion` s after the
// hero has left their area, never while he still stands in it.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace quimby {

// Each potion registers these fields and operations as its own.
class respawningPotion : public platform::Component {
  public:
    // Animator triggers of every potion's controller.
    static constexpr const char* kTaken = "taken";
    static constexpr const char* kBack = "back";

    float tiempoReaparicion = 3;                 // content: seconds until a taken potion comes back
    platform::Ref<platform::AudioSource> audio;  // its own, taken at start
    platform::Ref<platform::Animator> anim;      // its own, taken at start
    platform::Ref<platform::ParticleSystem> particulas;  // its own, taken at start
    bool activa = true;                                  // can be taken
    bool enMedio = false;                                // the hero is inside its area
    bool cooldown = false;                               // the return is scheduled

    // Called back after the wait: the potion shows again unless the hero is still inside.
    void ReactivarMecanica();
    // Taking it: the animation, its particles and sound.
    void DesactivarMecanica();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  protected:
    // The hero's body entered the area; each potion takes itself in its own way.
    virtual void heroEntered(platform::Collider& hero) = 0;
    // What a potion of its own kind clears as it comes back.
    virtual void reactivated() {}
};

}  // namespace quimby
