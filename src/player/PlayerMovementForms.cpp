// Flight, the fairy jump, the robot form's shots, the robot glider and head bumps of
// PlayerMovement.
#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/on_screen_stick.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovementTuning.h"
#include "player/heroAnimation.h"

namespace quimby {

using platform::Vec2;
using namespace playerTuning;
using namespace heroAnimation;

// ---------------------------------------------------------------------------------------
// Flight and the fairy jump

// The on-screen buttons set only their flags (they are no bindings of the actions), so "the
// dash is still held on the touch screen" is the flag alone.
void PlayerMovement::endFlightFlags() {
    flyLevanta = true;
    vuelvoPorBoton = false;
    if (!botonDashUI) dasheoLevanta = true;
}

// Decides when flight starts and ends, then handles the fairy jump; `flightHold` applies the
// actual flight motion and timer.
void PlayerMovement::flightInput() {
    if (paused() && vuelvoPorBoton) flyLevanta = false;

    const platform::InputAction& vuela = action(Vuela);
    const bool held = gamepad() ? vuela.inProgress() : botonVueloUI;

    // A button held during the rise takes effect only once the vertical speed falls to 0 or below,
    // so flight starts at the top of the jump.
    if (held && !isGrounded && verticalVelocity() <= 0 && isJumping && flyLevanta && controlable &&
        contadorVueloActivo && canFly && !vuelvoPorBoton && !robotizado) {
        isFlying = true;
        // Without this, a button still held would restart the flight as soon as its time ran out
        // or a dash ended it.
        canFly = false;
        playRandom(fly, sonido.get());
    }

    if (gamepad()) {
        // A gamepad release is seen for one frame, whereas the touch branch below runs on every
        // unpaused frame with the button up.
        if (vuela.wasReleasedThisFrame() && !paused() && !robotizado) {
            setGravity(kGravity);
            isFlying = false;
            if (!isGrounded && verticalVelocity() <= 0) emptyFallTime();
            endFlightFlags();
        }
    } else if (!botonVueloUI && !paused() && !robotizado) {
        setGravity(kGravity);
        // `isFlying` must be tested before it is cleared below; otherwise the indicator would be
        // emptied on every falling frame.
        if (!isGrounded && verticalVelocity() <= 0 && isFlying) emptyFallTime();
        isFlying = false;
        endFlightFlags();
    }

    const bool fairyInput = gamepad() ? vuela.wasPerformedThisFrame() : botonVueloUI;
    if (fairyInput && isGrounded && hadaCogida) {
        isFlying = false;
        setGravity(kGravity);
        // Setting the speed instead of adding to it makes the jump equally strong whatever the
        // landing speed was.
        if (rb) rb->velocity.y = jumpingPower;
        isJumping = true;
        playRandom(jump, sonido.get());
        saltoHada = true;
    }
}

void PlayerMovement::flightHold() {
    // Code that ends a flight need only clear `isFlying`; this branch then restores gravity and
    // the animation.
    if (!isFlying) {
        setGravity(kGravity);
        if (anim) anim->setBool(body::kFlying, false);
        return;
    }
    tiempoVuelo -= static_cast<float>(world().time().deltaTime());
    // The rest of this call still runs, so the hero hovers until the next call takes the early
    // return above.
    if (tiempoVuelo <= 0) {
        isFlying = false;
        emptyFallTime();
    }
    // Inside a wind zone the wind moves the hero; flight does not hold his fall.
    if (!windEffect) {
        // With gravity at 0 nothing adds to this speed, so he sinks steadily at `velocidadCaida`,
        // or stays level when it is 0.
        if (rb) rb->velocity.y = velocidadCaida;
        setGravity(0);
    }
    if (anim) anim->setBool(body::kFlying, true);
    if (animFallTime) {
        animFallTime->setSpeed(kIndicatorRunning);
        animFallTime->setBool(flightTime::kFalltime, true);
    }
    // The state tests keep the animation from being restarted on every frame of the flight.
    if (animDasheoUI && !animDasheoUI->isInState(dashReady::kDashAcabado) &&
        !animDasheoUI->isInState(dashReady::kIdleApareceDash))
        animDasheoUI->play(dashReady::kIdleApareceDash);
}

// ---------------------------------------------------------------------------------------
// Robot shots

void PlayerMovement::robotShots() {
    // The pictures run from full to empty: 3 shots left gives index 0, and none left gives index
    // 3.
    const int shown = kMagazine - std::clamp(numeroDisparos, 0, kMagazine);
    if (marcadorDisparos && shown < static_cast<int>(spriteDisparos.size()) &&
        !(marcadorDisparos->sprite == spriteDisparos[shown]))
        marcadorDisparos->sprite = spriteDisparos[shown];
    numeroDisparos = std::clamp(numeroDisparos, 0, kMagazine);

    const float dt = static_cast<float>(world().time().deltaTime());
    // With 0.016 second frames and a cooldown of 0.1, the seventh frame reaches 0.112 and the
    // eighth sets exactly 0.1, which the equality test below needs.
    if (tiempoDisparo < cooldownDisparo)
        tiempoDisparo += dt;
    else if (tiempoDisparo > cooldownDisparo)
        tiempoDisparo = cooldownDisparo;

    if (recargaDisparo < kShotReload) {
        recargaDisparo += dt;
    } else if (recargaDisparo > kShotReload) {
        // A full magazine parks the timer at its limit; otherwise one shot returns and the count
        // starts again.
        if (numeroDisparos == kMagazine) {
            recargaDisparo = kShotReload;
        } else {
            ++numeroDisparos;
            if (audioAumentoDisparo) audioAumentoDisparo->play();
            recargaDisparo = 0;
        }
    }

    // A pressed action fires once, but the on-screen button keeps firing while held, at the pace
    // of the cooldown.
    const bool fire = action(Vuela).wasPressedThisFrame() || botonVueloUI;
    // The cooldown is held at exactly cooldownDisparo once it has run out (step above).
    if (fire && numeroDisparos > 0 && tiempoDisparo == cooldownDisparo) {
        if (disparoGo) {
            const Vec2 at = targetRobotizado ? targetRobotizado->position() : entity().position();
            world().instantiate(disparoGo, at);
        }
        tiempoDisparo = 0;
        // Firing also restarts the reload, so a shot comes back only after a full second without
        // shooting.
        recargaDisparo = 0;
        --numeroDisparos;
    }
    if (marcadorDisparos && !marcadorDisparos->entity().activeSelf())
        marcadorDisparos->entity().setActive(true);
}

// ---------------------------------------------------------------------------------------
// The robot glider: free flight in both axes, no gravity

void PlayerMovement::updateGlider() {
    // Losing control zeroes the steering, which stops the glider below; a dead hero skips both
    // branches and the motion.
    if (EstaVivo && controlable) {
        if (particulasWalk) particulasWalk->stop();
        Vec2 stick = joystick ? joystick->value() : onScreenStick();
        if (gamepad()) {
            stick = {action(Moverse).readFloat(), action(moverseVertical).readFloat()};
            setPocketCanvas(false);
        } else if (world().time().timeScale != 0) {
            // While time is stopped the touch controls stay as they were.
            setPocketCanvas(true);
            if (dialogando) {
                setBotonY(true);
            } else {
                setBotonY(false);
                if (botonX && botonX->entity().activeSelf()) botonX->entity().setActive(false);
            }
        }
        horizontal = stick.x;
        vertical = stick.y;
        if (!gamepad()) {
            // Each axis snaps alone: 0.8 becomes 1, -0.9 becomes -1, and 0.5 stays for slow
            // flight.
            auto snap = [](float v) {
                return v > kGlideSnap ? 1.0f : (v < -kGlideSnap ? -1.0f : v);
            };
            horizontal = snap(horizontal);
            vertical = snap(vertical);
        }
    } else if (EstaVivo) {
        horizontal = 0;
        vertical = 0;
        if (!prismaticos) setPocketCanvas(false);
    }

    if (EstaVivo) {
        const float length = std::sqrt(horizontal * horizontal + vertical * vertical);
        // Keeps diagonals no faster than straight flight: (1, 1) becomes about (0.71, 0.71).
        // Shorter inputs keep their length, and a centred stick never divides by zero.
        if (length > 1) {
            horizontal /= length;
            vertical /= length;
        }
        if (rb) {
            rb->velocity.x = horizontal * speed;
            // A glide jump's rise belongs to the physics.
            if (!saltoPlaneo) rb->velocity.y = vertical * speed;
        }
        Flip();
    }
    if (robotizado && controlable) robotShots();
}

// ---------------------------------------------------------------------------------------
// Head bumps

void PlayerMovement::onCollisionEnter(const platform::Collision& contact) {
    headBumps(contact);
}

void PlayerMovement::headBumps(const platform::Collision& contact) {
    for (const platform::ContactPoint& point : contact.contacts()) {
        // A one-way platform is passed from below: no bump at all.
        if (contact.otherIsOneWay) return;
        // Ceilings push down, with a normal near -1 in y; walls near 0 and floors near 1 are
        // skipped, as is exactly -0.5.
        if (point.normal.y >= kHeadBumpNormal) continue;
        // Carried dynamite takes the bump first, then an up-thrust, and only then the ordinary
        // knock.
        if (tengoTnt) {
            tengoTnt = false;
            tocoTechoTnt = true;
        } else if (cabezaTocha) {
            golpeTocho();
            cabezaTocha = false;
            golpeadoCabeza = false;
        } else if (!golpeadoCabeza) {
            if (golpeCabeza) golpeCabeza->play();
            // Keeps the sound from repeating for further contact points or bumps until the flag is
            // cleared.
            golpeadoCabeza = true;
        }
    }
}

}  // namespace quimby
