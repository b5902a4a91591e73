#pragma once
// A rune that lights up, once, when the hero reaches it, and brings its statue into the scene.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
}  // namespace platform

namespace quimby {

class runeThings : public platform::Component {
  public:
    static constexpr const char* kGlowFlag = "brilla";

    platform::Ref<platform::Entity> Estatua;  // hidden until the rune lights
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    bool triggered = false;

    void awake() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
