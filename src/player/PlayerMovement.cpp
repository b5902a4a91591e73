/*
 * Drives the hero frame by frame. start gathers the components and enables the input actions, and
 * onDestroy takes that back. update turns input into horizontal, runs the flight steps, tests the
 * ground with two rays, refills what the hero may do in the air, and last writes the sideways
 * velocity to the body. Gliding and dashing cut this path short, so their flags decide which parts
 * of a frame run. The methods share their state through the fields, which makes the order of calls
 * in update matter.
 */
#include "player/PlayerMovement.h"

#include <cmath>

#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/impulse_source.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/on_screen_stick.h"
#include "player/DashLogic.h"
#include "player/PlayerMovementTuning.h"
#include "player/heroAnimation.h"
#include "progression/totemLogic.h"

namespace quimby {

using platform::Vec2;
using namespace playerTuning;
using namespace heroAnimation;

// ---------------------------------------------------------------------------------------
// Small helpers

const platform::InputAction& PlayerMovement::action(const std::string& name) const {
    if (platform::InputSystem* input = platform::InputSystem::find(world()))
        return input->action(name);
    // Returned by reference, so it has to outlive the call. One static action without bindings
    // lets callers read input without a null check when the world has no input system.
    static const platform::InputAction atRest("", platform::ActionKind::Button, {});
    return atRest;
}

Vec2 PlayerMovement::onScreenStick() const {
    const platform::InputSystem* input = platform::InputSystem::find(world());
    return input ? input->onScreenStick() : Vec2{};
}

bool PlayerMovement::gamepad() const {
    return gameManagement && gameManagement->gamepadConnected;
}

bool PlayerMovement::paused() const {
    return menuManagement && menuManagement->pausado;
}

float PlayerMovement::verticalVelocity() const {
    return rb ? rb->velocity.y : 0.0f;
}

void PlayerMovement::setGravity(float scale) {
    if (rb) rb->gravityScale = scale;
}

void PlayerMovement::playRandom(const std::vector<platform::ClipPtr>& clips,
                                platform::AudioSource* source) {
    // Leaving on an empty list also keeps the random range from being asked for an index where
    // none exists.
    if (clips.empty() || !source) return;
    const platform::ClipPtr& clip =
        clips[platform::globalRandom().range(0, static_cast<int>(clips.size()))];
    if (clip) source->playOneShot(clip);
}

void PlayerMovement::setPocketCanvas(bool shown) {
    // update and steering ask for this frame after frame, so setActive is called just when the
    // state really changes.
    if (pocketCanvas && pocketCanvas->activeSelf() != shown) pocketCanvas->setActive(shown);
}

void PlayerMovement::setBotonY(bool shown) {
    if (botonY && botonY->entity().activeSelf() != shown) botonY->entity().setActive(shown);
}

// ---------------------------------------------------------------------------------------
// Lifecycle

void PlayerMovement::awake() {
    platform::application().cursorLocked = true;
}

void PlayerMovement::start() {
    if (platform::InputSystem* input = platform::InputSystem::find(world())) {
        inputListener_ = input->addListener(*this, [this](const platform::InputEvent& event) {
            OnInputEvent(event, event.device);
        });
        inputRegistered_ = true;
        // onDestroy disables the same five actions, so both lists have to be changed together.
        for (const std::string* name :
             {&Moverse, &Vuela, &Impulsito, &dashRobotizado, &moverseVertical}) {
            platform::InputAction& a = input->action(*name);
            if (!a.enabled()) a.enable();
        }
    }

    totem = world().findFirst<totemLogic>();
    // With a totem in the world, the hero's light starts dark.
    if (totem && luzPlayer) luzPlayer->intensity = 0;

    renderPlayer = getComponent<platform::SpriteRenderer>();
    anim = getComponent<platform::Animator>();
    sonido = getComponent<platform::AudioSource>();
    dashlogic = getComponent<DashLogic>();
    // A body that was already assigned is kept; the other components are taken from this entity
    // regardless.
    if (!rb) rb = getComponent<platform::Rigidbody2D>();
    gameManagement = gameMANAGEMENT::Instancia;
    menuManagement = world().findFirst<gameMenuManagement>();
    isFlying = false;

    // The noise and the impulse source are looked up just when a virtual camera exists, so without
    // one they keep the values they had.
    if (platform::VirtualCamera* camera = world().findFirst<platform::VirtualCamera>()) {
        camaraVirtual = camera;
        noise = camera->entity().getComponent<platform::CameraNoise>();
        impulseSource = world().findFirst<platform::ImpulseSource>();
    }

    if (marcadorDisparos) marcadorDisparos->entity().setActive(false);
    // The hero starts with a full magazine.
    numeroDisparos = kMagazine;
    if (particulasRocket) particulasRocket->stop();
    if (dashParticle) dashParticleDirection_ = dashParticle->direction;
    if (dashParticleNormal) dashNormalDirection_ = dashParticleNormal->direction;

    // Which input components and actions the scene has, for diagnosing bindings on devices.
    const std::vector<platform::PlayerInput*> players = world().findAll<platform::PlayerInput>();
    platform::logLine("PlayerInput components: " + std::to_string(players.size()));
    for (const platform::PlayerInput* p : players) {
        platform::logLine(p->entity().name());
        for (const platform::InputAction* a : p->actions())
            platform::logLine("Action: " + a->name() +
                              ", Enabled: " + (a->enabled() ? "True" : "False") +
                              ", Bindings: " + std::to_string(a->bindingCount()));
    }

    setBotonY(false);
}

void PlayerMovement::onDestroy() {
    if (platform::InputSystem* input = platform::InputSystem::find(world())) {
        // findAction can give null, which skips an action the input system does not have.
        for (const std::string* name :
             {&Moverse, &Vuela, &Impulsito, &dashRobotizado, &moverseVertical})
            if (platform::InputAction* a = input->findAction(*name)) a->disable();
        // Without an input system at start no listener was added, and the flag keeps this from
        // removing one that does not exist.
        if (inputRegistered_) input->removeListener(inputListener_);
    }
    inputRegistered_ = false;
    // Running sequences and pending invokes would otherwise still work on a hero that is going
    // away.
    stopAllSequences();
    cancelAllInvokes();
}

void PlayerMovement::OnInputEvent(const platform::InputEvent& /*event*/,
                                  platform::InputDevice /*device*/) {}

// ---------------------------------------------------------------------------------------
// The frame

void PlayerMovement::update() {
    // Gliding replaces the whole frame: none of the steps below run.
    if (planeando) {
        updateGlider();
        return;
    }
    if (!EstaVivo) {
        if (!prismaticos) setPocketCanvas(false);
    } else {
        // Leaves before anything below writes gravity or velocity, so the dash keeps its own
        // motion.
        if (isDashing) return;
        // steering comes first because walkingDust, groundedState, Flip and the velocity below all
        // use the horizontal it sets.
        steering();
        if (paused()) setPocketCanvas(false);
        walkingDust();
        if (robotizado && controlable) robotShots();
        flightInput();
        flightHold();

        velocidadY = verticalVelocity();
        // The flight gravity applies while flying and not rising. When the ground check below
        // finds ground, groundedState sets the normal gravity again in the same frame.
        setGravity(verticalVelocity() <= 0 && isFlying ? kFlightGravity : kGravity);
        // Must come before groundedState, which reads the result. walkingDust above still works
        // with isGrounded from the previous frame.
        CheckGroundWithRaycast();
        groundedState();
    }

    Flip();
    dashTrigger();
    // Asked again after dashTrigger: if a dash has just begun, the line below must not overwrite
    // its sideways velocity.
    if (isDashing) return;
    // Just x is set; y is left to gravity and flight.
    if (rb) rb->velocity.x = speed * horizontal;
    // Counts up to the landing sound gap and then rests, so the sound is ready again however long
    // the hero stays in the air.
    if (tiempoSonidoAterriza < kLandingSoundGap)
        tiempoSonidoAterriza += static_cast<float>(world().time().deltaTime());
}

void PlayerMovement::steering() {
    // Zero here stops the hero, because update multiplies speed by horizontal.
    if (!controlable) {
        horizontal = 0;
        if (!prismaticos) setPocketCanvas(false);
        return;
    }
    // Without a stick widget in the scene the input system's on-screen stick value is the same one.
    horizontal = joystick ? joystick->horizontal() : onScreenStick().x;
    // The gamepad value replaces the stick's. Returning here also skips the snap below, so a
    // half-tilted gamepad stick gives half speed.
    if (gamepad()) {
        horizontal = action(Moverse).readFloat();
        setPocketCanvas(false);
        return;
    }
    // With time stopped, the canvas and the button stay as they are.
    if (world().time().timeScale != 0) {
        setPocketCanvas(true);
        if (dialogando)
            setBotonY(true);
        else if (!robotizado)
            setBotonY(false);
        else if (planeando)
            setBotonY(false);
        else
            setBotonY(true);
    }
    // Touch steering is all or nothing: past the threshold the hero moves at full speed, and a
    // value exactly at it still counts as rest.
    horizontal = horizontal > kTouchSnap ? 1.0f : (horizontal < -kTouchSnap ? -1.0f : 0.0f);
}

void PlayerMovement::walkingDust() {
    if (!particulasWalk) return;
    // Started and stopped on a change, so the effect is not restarted in each frame of a walk.
    if (horizontal != 0 && isGrounded) {
        if (!particulasWalk->isPlaying()) particulasWalk->play();
    } else if (particulasWalk->isPlaying()) {
        particulasWalk->stop();
    }
}

void PlayerMovement::groundedState() {
    // Ground contact refills the air moves in each frame: the dash, the flight and its time are
    // ready again as soon as the hero stands.
    if (isGrounded) {
        dasheoLevanta = true;
        flyLevanta = true;
        vuelvoPorBoton = false;
        // isJumping is cleared further down, so on landing from a jump saltoHada lasts until the
        // next grounded frame.
        if (!isJumping) saltoHada = false;
        tiempoVuelo = kFlightRefill;
        canDash = true;
        Dashground = true;
        canFly = true;
        isFlying = false;
        if (anim) {
            anim->setBool(body::kJumping, false);
            anim->setBool(body::kFalling, false);
        }
        if (animFallTime) {
            animFallTime->setSpeed(kIndicatorRunning);
            animFallTime->setBool(flightTime::kFalltime, false);
        }
        // The state test keeps the indicator's animation from starting over each frame.
        if (animDasheoUI && !animDasheoUI->isInState(dashReady::kIdleDash))
            animDasheoUI->play(dashReady::kIdleDash);
        setGravity(kGravity);
        // Just after take-off the rays can still touch the ground. Waiting until the hero no
        // longer rises keeps the jump from ending in its first frames.
        if (verticalVelocity() <= 0) isJumping = false;
        if (anim) anim->setBool(body::kWalking, horizontal != 0);
        return;
    }
    if (!anim) return;
    // Set for any time in the air; isJumping then tells a jump from a fall.
    anim->setBool(body::kJumping, true);
    if (isJumping)
        anim->setTrigger(body::kJump);
    else
        anim->setBool(body::kFalling, true);
    anim->setBool(body::kWalking, horizontal != 0);
}

void PlayerMovement::Flip() {
    // At zero neither branch runs, so a standing hero keeps facing the way he last moved.
    if (horizontal > 0) {
        if (renderPlayer) renderPlayer->flipX = false;
        miraDerecha = true;
    } else if (horizontal < 0) {
        if (renderPlayer) renderPlayer->flipX = true;
        miraDerecha = false;
    }
    // The muzzle is drawn with the sprite, so it turns with him: a shot appears in front of him.
    if (renderPlayer && targetRobotizado && targetRobotizado->parent() == &entity()) {
        platform::Vec2 at = targetRobotizado->localPosition();
        // The absolute value makes this repeatable: x = 0.5 turns into -0.5 while flipped and
        // stays there frame after frame, where a plain sign change would swing back and forth.
        at.x = renderPlayer->flipX ? -std::abs(at.x) : std::abs(at.x);
        targetRobotizado->setLocalPosition(at);
    }
    if (planeando && particulasRocket) {
        const bool mirrored = renderPlayer && renderPlayer->flipX;
        particulasRocket->entity().setLocalPosition(mirrored ? kRocketMirrored
                                                             : kRocketFacingRight);
    }
}

void PlayerMovement::CheckGroundWithRaycast() {
    auto* box = getComponent<platform::BoxCollider>();
    if (!box || !rb) return;
    const platform::Bounds b = box->bounds();
    const Vec2 c = b.center;
    const Vec2 e = b.extents;
    // The ray starts a small gap below the box, outside the hero's own collider, and looks
    // straight down for groundLayer.
    auto ray = [&](float x) {
        const auto hit =
            platform::raycast(world(), {x, c.y - e.y - kRayGap}, {0, -1}, kRayLength, groundLayer);
        return hit && hit->hit();
    };
    // One ray at each lower edge, so a hero with one side over a ledge still stands.
    const bool left = ray(c.x - e.x);
    const bool right = ray(c.x + e.x);

    // A fast rise counts as airborne even when a ray hits, and leaves before the landing effects
    // and the flag resets.
    if (rb->velocity.y > kRisingFast) {
        isGrounded = false;
        return;
    }
    const bool hit = left || right;
    // True just in the frame of touching down, so landing effects come once per landing.
    if (hit && !isGrounded) {
        // The ordinary sound needs the gap to have passed and restarts the timer. A landing with
        // impactoTocho set calls golpeTocho whatever the timer says.
        if (tiempoSonidoAterriza >= kLandingSoundGap) {
            if (impactoTocho) {
                golpeTocho();
            } else {
                playRandom(aterrizaje, sonido.get());
                tiempoSonidoAterriza = 0;
            }
        } else if (impactoTocho) {
            golpeTocho();
        }
    }
    isGrounded = hit;
    // Cleared last, because the landing branch above still needs impactoTocho.
    if (isGrounded) {
        golpeadoCabeza = false;
        impactoTocho = false;
        cabezaTocha = false;
    }
}

void PlayerMovement::CreateDust() {
    if (!planeando && particulasAndar) particulasAndar->play();
}

void PlayerMovement::quitarY() {
    if (!robotizado && botonY) botonY->play(actionButton::kBotonYSeVa);
}

void PlayerMovement::ponerY() {
    // No button while gliding with robotizado set.
    if ((planeando && robotizado) || !botonY) return;
    // setBotonY may have switched the entity off, so it is activated before its animation is
    // played.
    botonY->entity().setActive(true);
    botonY->play(actionButton::kBotonYViene);
}

}  // namespace quimby
