#pragma once
// A smoke barrier that clears, once, when the hero reaches it with enough totems.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class quitaHumos : public platform::Component {
  public:
    std::int32_t numeroTotems = 0;                                // totems needed
    platform::Ref<platform::ParticleSystem> particulasMuerte;     // the smoke
    platform::Ref<platform::Collider> collider;                   // the barrier
    std::vector<platform::Ref<platform::SpriteRenderer>> totems;  // pictures on the barrier
    platform::Sprite totemEncendido;                              // a lit totem
    platform::Ref<platform::Animator> anim;                       // its own, taken at start
    platform::Ref<platform::AudioSource> audio;                   // its own, taken at start
    bool pillado = false;                                         // cleared
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
