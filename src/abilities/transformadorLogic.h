#pragma once
// The transformer booth: the hero steps in, the doors close, smoke, a count, and 2 s later he
// comes out as the robot. Beats stop while he is inside; the booth closes to touch while he
// stays and for `tiempoCooldown` s after he leaves.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class playerCustom;
class gameMANAGEMENT;
class jumpClock;

class transformadorLogic : public platform::Component {
  public:
    static constexpr double kTransformDelay = 2;  // seconds from stepping in to the change
    static constexpr const char* kGo = "Go";      // animator trigger: the booth's sequence

    platform::Ref<playerCustom> custom;
    platform::Ref<PlayerMovement> player;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<jumpClock> jumpclock;
    float cooldown = 0;
    float tiempoCooldown = 4;
    bool dentro = false;  // the hero is inside
    platform::Ref<platform::BoxCollider> colliderPropio;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audioPrincipal;   // its own
    platform::Ref<platform::AudioSource> audioSecundario;  // content: the count
    // content: 0 the doors close, 1 they open, 2 smoke, 3 the count
    std::vector<platform::ClipPtr> clips;

    void transformacion();
    // Key frames of the booth's animation.
    void cierraPuerta();
    void abrePuerta();
    void humo();
    void conteo();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void findReferences();
    void playClip(platform::AudioSource* source, std::size_t index);
};

}  // namespace quimby
