#pragma once
// The earthquake set piece: the level starts silent; the hero's first entry starts its
// animation and the music again, the background moves 6 s later and 8 s after that a lasting
// tremor sets in with the darkness. Its animation calls the sound hooks.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CameraNoise;
class Collider;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class animDream5 : public platform::Component {
  public:
    static constexpr double kBackgroundDelay = 6;
    static constexpr double kTremorDelay = 14;
    static constexpr float kTremorAmplitude = 0.5f;

    // Content.
    platform::Ref<platform::Animator> fondazoAnim;  // the background's
    platform::Ref<platform::Entity> megaDarkaro;    // the darkness
    std::vector<platform::ClipPtr> clip;            // 0 flying, 1 leaving, 2 cutting, 3 earthquake

    // State.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    bool activado = false;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::CameraNoise> noise;

    void animaFondo();
    void meneoVirtual();
    // Animation calls.
    void vuela();
    void seVa();
    void corta();
    void terremoto();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
