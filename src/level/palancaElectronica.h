#pragma once
// A lever the robot's shots flip. Two groups of animated parts (gates, bridges) stand in
// opposite states, "animCero" and "animUno"; each shot swaps both groups and the lever's
// picture.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class palancaElectronica : public platform::Component {
  public:
    static constexpr const char* kCero = "animCero";
    static constexpr const char* kUno = "animUno";

    // Content.
    std::vector<platform::Sprite> spritesPalanca;  // the lever's two pictures
    platform::Ref<platform::SpriteRenderer> spritePersonal;
    std::vector<platform::Ref<platform::Animator>> animacionesCero;  // start in "animCero"
    std::vector<platform::Ref<platform::Animator>> animacionesUno;   // start in "animUno"

    // State.
    platform::Ref<platform::AudioSource> audio;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void swapPicture();
    static void playAll(std::vector<platform::Ref<platform::Animator>>& group, const char* state);
};

}  // namespace quimby
