#pragma once
// The hero's controller: steering, facing, the ground check with landings, the dash, flight,
// the fairy jump, the robot form (shots, pound, up-thrust), the robot glider, head bumps and
// death. Pickups, hazards, enemies, bosses, menus and the camera read and write its public
// fields directly, so every field here is a plain public member under its content name.
//
// The five input actions are named by string fields (`Moverse`, `moverseVertical`, `Vuela`,
// `Impulsito`, `dashRobotizado`) that hold the action's name in the input bindings; each
// defaults to its own field name, so content only sets them to use other actions.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/template_asset.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/sprite.h"
#include "player/PlayerMovementTuning.h"

namespace platform {
class Entity;
class Animator;
class AudioSource;
class Rigidbody2D;
class BoxCollider;
class Collider;
struct Collision;
class SpriteRenderer;
class ParticleSystem;
class TrailRenderer;
class Light2D;
class VirtualCamera;
class CameraNoise;
class ImpulseSource;
class OnScreenStick;
class InputAction;
struct InputEvent;
enum class InputDevice;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class gameMenuManagement;
class DashLogic;
class totemLogic;
class deathCounter;
class hadaBOSS;

class PlayerMovement : public platform::Component {
  public:
    // --- Input and on-screen controls ---------------------------------------------------
    std::string Moverse = "Moverse";                  // axis: horizontal steering (gamepad)
    std::string moverseVertical = "moverseVertical";  // axis: vertical steering (glider)
    std::string Vuela = "Vuela";                      // button: fly; robot: fire
    std::string Impulsito = "Impulsito";              // button: dash; robot: pound down
    std::string dashRobotizado = "dashRobotizado";    // button: robot up-thrust
    platform::Ref<platform::OnScreenStick> joystick;  // touch steering
    platform::Ref<platform::Entity> pocketCanvas;     // on-screen touch controls
    platform::Ref<platform::Animator> botonY;         // talk / interact / robot button
    platform::Ref<platform::Animator> botonX;
    bool botonVueloUI = false;  // held flags written by the on-screen buttons
    bool botonDashUI = false;
    bool botonRobotizadoUI = false;
    bool controlable = true;
    bool dialogando = false;
    bool prismaticos = false;

    // --- Motion and state ---------------------------------------------------------------
    bool EstaVivo = true;
    float horizontal = 0;
    float vertical = 0;
    float speed = 8;
    float jumpingPower = 16;
    float velocidadY = 0;
    bool miraDerecha = false;
    bool isGrounded = false;
    bool isJumping = false;
    platform::LayerMask groundLayer;
    float tiempoSonidoAterriza = 0;
    bool windEffect = false;

    // --- Presentation and links ---------------------------------------------------------
    platform::Ref<platform::SpriteRenderer> renderPlayer;  // taken at start
    platform::Ref<platform::SpriteRenderer> sr;            // content: its mirroring aims the dash
    platform::Ref<platform::Animator> anim;                // taken at start
    platform::Ref<platform::AudioSource> sonido;           // taken at start
    platform::Ref<platform::Rigidbody2D> rb;               // taken at start when not set
    std::vector<platform::ClipPtr> jump;
    std::vector<platform::ClipPtr> fly;
    std::vector<platform::ClipPtr> dash;
    std::vector<platform::ClipPtr> dash2;
    std::vector<platform::ClipPtr> muerte;
    std::vector<platform::ClipPtr> aterrizaje;
    std::vector<platform::ClipPtr> aterrizaje2;
    platform::Ref<platform::AudioSource> golpeCabeza;
    platform::Ref<platform::AudioSource> golpesTochos;
    platform::Ref<platform::ParticleSystem> particulasWalk;
    platform::Ref<platform::ParticleSystem> particulasAndar;
    platform::Ref<platform::ParticleSystem> particulasMuerte;
    platform::Ref<platform::Light2D> luzPlayer;
    bool playerLuce = false;
    platform::Ref<platform::Animator> animFallTime;
    platform::Ref<platform::Animator> animDasheoUI;
    platform::Ref<platform::Animator> transition;
    platform::Ref<platform::CameraNoise> noise;  // the follow camera's shake
    platform::Ref<platform::VirtualCamera> camaraVirtual;
    platform::Ref<platform::ImpulseSource> impulseSource;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<gameMenuManagement> menuManagement;
    platform::Ref<DashLogic> dashlogic;
    platform::Ref<totemLogic> totem;

    // --- Dash ---------------------------------------------------------------------------
    bool canDash = true;
    bool Dashground = true;
    bool isDashing = false;
    bool dashSegundo = false;
    float dashingPower = 15;
    float dashingTime = 0.2f;
    float dashingCooldown = 1;
    platform::Ref<platform::TrailRenderer> tr;
    platform::Ref<platform::ParticleSystem> dashParticle;
    platform::Ref<platform::ParticleSystem> dashParticleNormal;
    bool dasheoLevanta = true;
    bool flyLevanta = true;
    bool vuelvoPorBoton = false;

    // --- Flight, glider, robot, fairy and heavy hits --------------------------------------
    bool isFlying = false;
    bool canFly = true;
    float tiempoVuelo = 1.5f;
    bool contadorVueloActivo = true;
    float velocidadCaida = 0;
    bool planeando = false;
    bool saltoPlaneo = false;
    platform::Ref<platform::ParticleSystem> particulasRocket;
    bool robotizado = false;
    platform::Ref<platform::Entity> targetRobotizado;  // where shots appear
    platform::TemplateRef disparoGo;                   // the shot
    platform::Ref<platform::SpriteRenderer> marcadorDisparos;
    std::vector<platform::Sprite> spriteDisparos;  // pictures for 3, 2, 1, 0 shots left
    float cooldownDisparo = 0.1f;
    float tiempoDisparo = 0;
    int numeroDisparos = playerTuning::kMagazine;
    float recargaDisparo = 0;
    platform::Ref<platform::AudioSource> audioAumentoDisparo;
    bool impactoTocho = false;
    bool cabezaTocha = false;
    bool golpeadoCabeza = false;
    bool tengoTnt = false;
    bool tocoTechoTnt = false;
    bool inmortal = false;
    platform::Ref<hadaBOSS> hada;  // the boss fairy sets herself here
    bool transicionando = false;
    bool hadaCogida = false;
    bool saltoHada = true;

    // --- Death ----------------------------------------------------------------------------
    platform::Ref<deathCounter> dCounter;

    // --- Operations -----------------------------------------------------------------------
    void Flip();
    void CheckGroundWithRaycast();
    void CreateDust();
    void quitarY();
    void ponerY();
    // Marks a second dash while one runs (the dash potion calls it before its own Dash).
    void TryDash();
    // The dash burst; start it with startSequence(Dash()).
    platform::Sequence Dash();
    void golpeTocho();
    void Muerte();
    void Reiniciar();
    // Registered on the input event stream at start, removed at death; it does nothing.
    void OnInputEvent(const platform::InputEvent& event, platform::InputDevice device);

    // Hooks.
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& contact) override;

  private:
    void steering();
    void walkingDust();
    void updateGlider();
    void robotShots();
    void flightInput();
    void endFlightFlags();
    void flightHold();
    void groundedState();
    void dashTrigger();
    void dashReleaseAfterPause();
    void aimDashParticles();
    void headBumps(const platform::Collision& contact);
    void hurtFairy();
    void playRandom(const std::vector<platform::ClipPtr>& clips, platform::AudioSource* source);
    void startShake();
    void emptyFallTime();
    void setPocketCanvas(bool shown);
    void setBotonY(bool shown);
    bool paused() const;
    bool gamepad() const;
    float verticalVelocity() const;
    void setGravity(float scale);
    // The hero's controls; in a world without an input system they stay at rest (he still
    // jumps on the beat).
    const platform::InputAction& action(const std::string& name) const;
    platform::Vec2 onScreenStick() const;

    std::uint64_t inputListener_ = 0;
    bool inputRegistered_ = false;
    // The dash effects' directions as authored (for a hero facing right).
    platform::Vec2 dashParticleDirection_;
    platform::Vec2 dashNormalDirection_;
};

}  // namespace quimby
