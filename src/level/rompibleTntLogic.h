#pragma once
// A block broken for good by flying dynamite (a collider tagged "dinamita") or by anything
// deadly ("Death") colliding with it. Its animation ("go") shows the break.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
struct Collision;
}  // namespace platform

namespace quimby {

class rompibleTntLogic : public platform::Component {
  public:
    // State.
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::BoxCollider> collider;

    // Whether a collider with this tag breaks the block.
    static bool breaksOn(const std::string& tag);
    // Breaks the block: its sound, its animation, its collider off.
    void romper();

    void start() override;
    void onCollisionEnter(const platform::Collision& contact) override;
};

}  // namespace quimby
