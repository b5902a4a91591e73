#pragma once
// The witch's second phase: the hero flies as the robot and shoots; she hides behind a shield
// that three shots wear down, and a shot while it is down (and she is not protected by her
// animation) costs her a life. Each lost life removes one of the arena's three structures and
// her animations bring the next. Touching her kills the hero (or costs a fairy life). After her
// third lost life the level is won and the outro loads 1 s later. Her animations and the
// level's timeline call the operations below; she has no per-frame work.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/render/sprite.h"

namespace platform {
class Animator;
class AudioSource;
class CameraNoise;
class CircleCollider;
class Collider;
class Entity;
class ParticleSystem;
class SpriteRenderer;
class UiRect;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class jumpClock;
class playerCustom;
class gameMenuManagement;
class gameMANAGEMENT;
class estructuraLogic;

class spellaBossLogicFaseDos : public platform::Component {
  public:
    static constexpr platform::Vec2 kInicio{-138.36f, 0.1f};  // the hero's start point
    static constexpr platform::Vec2 kContMuerteAt{-391, 187.78f};
    static constexpr float kLlegada = 0.1f;        // how near the start point counts as there
    static constexpr float kVelocidadViento = 10;  // units per second towards the start
    static constexpr std::int32_t kEscudo = 3;     // shots the shield takes
    static constexpr std::int32_t kNivelBoss = 24;
    static constexpr std::int32_t kMenuLoader = 5;
    static constexpr std::int32_t kDondeAndo = 6;
    static constexpr double kVientoDelay = 0.5;
    static constexpr double kCambioEscena = 1;
    static constexpr const char* kOutro = "animacionOutro";
    static constexpr const char* kGolpe = "spellaGolpeBOSSfase2";
    static constexpr const char* kExplota = "spellaExplota";
    static constexpr const char* kTransicion = "transicionEscenaBOSS";
    // The level interface's beat display and death counter, used when the level names none.
    static constexpr const char* kBarraSaltoName = "BeatDisplay";
    static constexpr const char* kContMuerteName = "Contador";

    // Content.
    std::int32_t vida = 3;
    std::vector<platform::Ref<estructuraLogic>> Estructuras;  // one per life
    std::vector<platform::Ref<platform::Entity>> vidas;       // life icons, at least 4
    std::vector<platform::Ref<platform::Entity>> disparadores;
    // 0 shield hit, 1 shield broken and jump explosion, 2 damage, 3 spell,
    // 4 second jump explosion, 5 wind, 6 jump move
    std::vector<platform::ClipPtr> clip;
    platform::Ref<platform::ParticleSystem> partConjuro;
    platform::Ref<platform::ParticleSystem> partDanoEscudo;
    platform::Ref<platform::ParticleSystem> partViento;
    platform::Ref<platform::SpriteRenderer> protector;
    std::vector<platform::Sprite> fasesProtector;  // intact, once hit, twice hit
    platform::Ref<platform::CircleCollider> colliderProtector;
    platform::Ref<platform::Entity> barraSalto;
    platform::Ref<platform::UiRect> contMuerte;
    float shakeDuration = 0.3f;
    float shakeIntensity = 1;

    // State.
    std::int32_t vidaEscudo = 0;
    bool inmortal = false;
    float audioOriginal = 1;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<PlayerMovement> player;
    platform::Ref<jumpClock> saltoPlayer;
    platform::Ref<playerCustom> custom;
    platform::Ref<gameMenuManagement> menuManagement;
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::CameraNoise> noise;

    // Called by her animations and the level's timeline.
    void activaBoss();
    void cambiaBarraYMuerte();
    void invocaEscudo();
    void spellaInmortal();
    void spellaMortal();
    void ataquePrimer();
    void invocaAtaque();
    void daleViento();
    void quitarControl();
    void devolverControl();
    void bloqueoTocho();
    void masMenu();
    void activaDisparadores();
    void desactivaDisparadores();
    void daleParticulasConjuro();
    void playConjuro();
    void explotaSalto();
    void playDano();
    void explotaJump();
    void vientoSuena();
    void mueveJump();
    void ShakeCamera();
    void callaMusica();
    void daleSonido();

    void bajaVida();
    // Stores the won level (the watermelon's steps for level 24).
    void exportarDatos();

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    platform::Sequence moveToStart();
    platform::Sequence cambiamosEscena();
    void golpeEscudo();
    void derrota();
    void hideIcons(std::size_t count);
    void activaEstructura(std::size_t index);
    void quitaEstructura(std::size_t index);
    void playClip(std::size_t index);
    void findPlayer();
};

}  // namespace quimby
