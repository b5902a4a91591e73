#pragma once
// The hero's automatic jump: every 1.5 s of game time he jumps by himself, wherever he is.
// A shield swallows one beat, a bonus level or a scripted moment blocks beats, a glider gets
// a short boost instead, and trampolines bounce him through the same component.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Collider;
class Rigidbody2D;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class protectorLogic;
class gameMANAGEMENT;
class bonusManager;
class bloquesCambiantes;

class jumpClock : public platform::Component {
  public:
    platform::Ref<PlayerMovement> playerMovement;  // same entity, taken at start
    platform::Ref<platform::Rigidbody2D> rb;       // content; the entity's own body when empty
    bool saltoBloqueado = false;                   // a shield eats the next beat or bounce
    platform::Ref<protectorLogic> protector;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<quimby::bonusManager> bonusManager;
    bool bloqueoBonus = false;  // this level never jumps on the beat
    bool bloqueoTocho = false;  // no beats for now (transformer, witch)
    platform::Ref<bloquesCambiantes> cambiantes;
    float fuerzaOG = 0;  // jumpingPower as it was at start

    // A jump outside the beat (potions, the glider pickup, the witch).
    void funcionSalto();
    // Ends the rise of a glide jump: the glider floats again.
    void saltoPlaneador();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    platform::Sequence beat();
    platform::Sequence halfBeat();
    void breakShield();
    // One jump; `fromBeat` adds the extras only the rhythm does.
    void jump(bool fromBeat);
    void groundJump(bool fromBeat);
    void glideJump(bool fromBeat);
    void trampoline();
    void countJump();
    void playRandomJumpClip();
};

}  // namespace quimby
