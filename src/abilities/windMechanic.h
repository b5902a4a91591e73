#pragma once
// A wind zone: while the hero flies inside it, it blows him up, down, left or right (the
// first direction flag set, in that order), and his flight stops holding his fall.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
class Collider;
}  // namespace platform

namespace quimby {

class PlayerMovement;

class windMechanic : public platform::Component {
  public:
    float fuerza = 10;  // the up or down speed, or the sideways force
    bool movArr = false;
    bool movAba = false;
    bool movIzq = false;
    bool movDer = false;
    platform::Ref<PlayerMovement> player;        // found when he enters
    platform::Ref<platform::AudioSource> audio;  // own, taken at start
    bool suenaAudio = false;                     // the wind sound has been started

    // Lets the sound start again (animation events).
    void audioRetardo();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    void blow(PlayerMovement& hero);
};

}  // namespace quimby
