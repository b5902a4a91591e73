#pragma once
// The way into the secret level: once, as the hero reaches it, the transition overlay plays,
// the secret-level achievements are reported and the secret scene loads a second later.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
class Collider;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class secretLevelTeleporter : public platform::Component {
  public:
    static constexpr double kLoadDelay = 1;
    static constexpr int kSecretSkin = 17;  // the character that earns the second achievement
    static constexpr const char* kStartTrigger = "Start";

    // Content.
    std::string secretLevelName;                     // the scene to load
    platform::Ref<platform::Entity> transitionItem;  // the overlay
    platform::Ref<platform::Animator> transition1;   // its animator

    // State.
    platform::Ref<platform::AudioSource> audio;
    bool triggered = false;
    platform::Ref<gameMANAGEMENT> gameManagement;

    void CargarNivelSecreto();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
