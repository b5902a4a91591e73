// Death, the level's reload, heavy hits and the camera shake of PlayerMovement.
#include "core/gameMANAGEMENT.h"
#include "enemies/hadaBOSS.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"

#include "camera/cameraShake.h"
#include "player/PlayerMovementTuning.h"
#include "player/deathCounter.h"
#include "player/heroAnimation.h"

namespace quimby {

using namespace playerTuning;
using namespace heroAnimation;

// Turns touching a "Death" trigger into the hero's death or, while `inmortal` is set, into a hit
// on the boss fairy. Both trigger hooks call `Muerte`, whose `EstaVivo` test lets the death run
// once however often they fire. The death freezes the body and schedules `Reiniciar`; death, fairy
// hits and `golpeTocho` share `startShake`.
void PlayerMovement::onTriggerEnter(platform::Collider& other) {
    if (other.entity().compareTag("Death")) Muerte();
}

// Staying inside counts too, so a hero whose `inmortal` ends while he is still in the trigger dies
// without having to enter it again.
void PlayerMovement::onTriggerStay(platform::Collider& other) {
    if (other.entity().compareTag("Death")) Muerte();
}

void PlayerMovement::Muerte() {
    if (EstaVivo && !inmortal) {
        if (gameManagement) {
            ++gameManagement->muertes;
            ++gameManagement->muertesTotales;
        }
        dCounter = world().findFirst<deathCounter>();
        if (dCounter) dCounter->actualizaMuerte();

        // Cleared before the effects start, so further "Death" contacts during the wait for the
        // reload count nothing twice.
        EstaVivo = false;
        if (particulasMuerte) particulasMuerte->play();
        if (anim) anim->setBool(body::kDeath, true);
        playRandom(muerte, sonido.get());
        startShake();
        if (rb) rb->setFreezeAll(true);

        // "transSecret" wins over "transMuerte" when the scene has both; the result replaces
        // whatever `transition` held, even with null.
        platform::Entity* screen = world().findWithTag("transSecret");
        if (!screen) screen = world().findWithTag("transMuerte");
        transition = screen ? screen->getComponent<platform::Animator>() : nullptr;
        if (transition) transition->setTrigger(deathTransition::kStart);

        // A carried dynamite is dropped where the hero died.
        tengoTnt = false;
        tocoTechoTnt = true;

        if (inputRegistered_) {
            platform::InputSystem::of(world()).removeListener(inputListener_);
            inputRegistered_ = false;
        }
        invoke(kReloadDelay, [this] { Reiniciar(); });
        return;
    }
    if (inmortal) hurtFairy();
}

// In the boss levels the fairy keeps the hero's lives: a death costs one of hers instead.
void PlayerMovement::hurtFairy() {
    hadaBOSS* fairy = hada.get();
    // Stay contacts can ask for this repeatedly; `puedeRecibirDano` must be true for a life to go.
    if (!fairy || !fairy->puedeRecibirDano || transicionando) return;
    fairy->bajaVida();
    startShake();
    if (anim) anim->play(body::kPupaMetal);
}

void PlayerMovement::Reiniciar() {
    world().reloadActiveScene();
}

void PlayerMovement::golpeTocho() {
    playRandom(aterrizaje2, golpesTochos.get());
    startShake();
}

void PlayerMovement::startShake() {
    if (noise) startSequence(cameraShake(noise, kShakeAmplitude, kShakeFrequency, kShakeTime));
}

}  // namespace quimby
