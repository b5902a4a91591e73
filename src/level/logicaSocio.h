#pragma once
// The partner set piece: 71 s of game time after the level starts (a paused game does not
// count) the partner's animation plays; it ends in a burst that shakes the view and earns
// the partner achievement.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class CameraNoise;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class logicaSocio : public platform::Component {
  public:
    static constexpr float kWait = 71;
    static constexpr float kShakeAmplitude = 4;
    static constexpr float kShakeFrequency = 1;
    static constexpr double kShakeTime = 0.3;

    // Content.
    std::vector<platform::ClipPtr> clips;  // 0 falling, 1 bursting

    // State.
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    float cooldown = 0;  // game seconds since the level started, up to kWait
    platform::Ref<platform::CameraNoise> noise;
    platform::Ref<gameMANAGEMENT> gameManagement;

    // Animation calls.
    void cae();
    void revienta();
    // The burst's shake, then the achievement.
    void ShakeRoutine();

    void start() override;
    void update() override;
};

}  // namespace quimby
