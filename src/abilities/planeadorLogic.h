#pragma once
// The jet pack: a robot hero who touches it becomes the robot glider, floating free with a
// boost on each beat. Once per scene; a hero who is not the robot passes it by.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class playerCustom;
class jumpClock;

class planeadorLogic : public platform::Component {
  public:
    static constexpr float kGliderSpeed = 7;
    static constexpr const char* kJetPackCogido = "jetPackCogido";  // animJetPack's state

    platform::Ref<platform::Animator> animJetPack;  // content
    platform::Ref<PlayerMovement> player;
    platform::Ref<playerCustom> custom;
    bool entro = false;  // used
    platform::Ref<quimby::jumpClock> jumpClock;
    platform::Ref<platform::AudioSource> audio;  // its own

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
