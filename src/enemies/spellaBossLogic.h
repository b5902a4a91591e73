#pragma once
// The witch's first phase. She floats over the arena and casts a spell every `cooldown` s
// that spawns a spikes or a gnome attack (strictly alternating); after `minimoAtaques` spells
// she jumps down, and only while she stands there can the hero hurt her, by touching her. Any
// other touch kills him. Three hits end the phase. Her animations call the operations below at
// their key frames (landing, taking off, sounds, the phase change); the component decides when
// to cast, what to cast and what a hit does.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/template_asset.h"

namespace platform {
class Animator;
class AudioSource;
class CameraNoise;
class Collider;
class Entity;
class ParticleSystem;
}  // namespace platform

namespace quimby {

class PlayerMovement;
class jumpClock;
class playerCustom;
class gameMenuManagement;
class gameMANAGEMENT;

class spellaBossLogic : public platform::Component {
  public:
    // Where the attacks appear: the arena is laid out around these points.
    static constexpr platform::Vec2 kPinchosAt{-128.5f, 0};
    static constexpr platform::Vec2 kGnomosAt{-130.53159f, -0.5087834f};
    // Where the hero starts the second phase, flying.
    static constexpr platform::Vec2 kSegundaFaseAt{-138.36f, 0.83f};
    static constexpr float kPrimerCooldown = 1;  // s from activaBoss to the first spell
    static constexpr float kCooldown = 4;        // s between spells
    static constexpr std::int32_t kPrimerMinimo = 2;
    static constexpr std::int32_t kSegundoMinimo = 3;
    static constexpr std::int32_t kTercerMinimo = 5;
    static constexpr double kHadaDelay = 4;  // s after the second hit until the fairy moves

    // Animation states she plays.
    static constexpr const char* kSalto = "spellaSaltoBOSS";
    static constexpr const char* kConjuro = "spellaConjuroBoss";
    static constexpr const char* kVuelve = "spellaSaltoVuelveBOSS";
    static constexpr const char* kVuelveGolpe = "spellaSaltoVuelveGolpeBOSS";
    static constexpr const char* kExplota = "spellaExplota";

    // Content.
    std::int32_t vida = 3;
    std::vector<platform::TemplateRef> ATAQUEPinchos;  // two variants
    platform::TemplateRef ATAQUEGnomos;
    std::vector<platform::Ref<platform::Entity>> vidas;         // life icons, at least 4
    std::vector<platform::Ref<platform::Entity>> disparadores;  // two shooters
    // 0 spell, 1 standing up, 2 jump, 3 ground impact, 4 damage, 5 explosion
    std::vector<platform::ClipPtr> clip;
    platform::Ref<platform::Animator> animHada;
    platform::Ref<platform::ParticleSystem> partConjuro;
    platform::Ref<platform::Entity> fase1;
    platform::Ref<platform::Entity> fase2;
    platform::Ref<platform::Entity> spellaFase2;
    float shakeDuration = 0.3f;
    float shakeIntensity = 1;

    // State.
    std::int32_t contadorAtaques = 0;
    std::int32_t minimoAtaques = 0;
    float cooldown = 0;
    float cooldownReal = 0;
    bool spellaEnElSuelo = false;
    bool bloqPinchos = false;
    bool bloqGnomos = false;
    bool activaJefe = false;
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
    void desactivaBoss();
    void enSuelo();
    void noSuelo();
    void spellaInmortal();
    void pringao();
    void ShakeCamera();
    void daleParticulasConjuro();
    void playConjuro();
    void playDePie();
    void playSalto();
    void playGolpeSuelo();
    void playDano();
    void playExplosion();
    void activaDisparadores();
    void desactivaDisparadores();
    void hadaMedalla();
    void noMasMenu();
    void bloqueoTocho();
    void callaMusica();
    void daleSonido();
    void changePlayer();
    void cambioFase();
    void destruir();

    // One spell (or the jump, once enough spells were cast).
    void invocaAtaque();
    void bajaVida();

    void start() override;
    void update() override;
    void onTriggerEnter(platform::Collider& other) override;

  private:
    void playClip(std::size_t index);
    void findPlayer();
};

}  // namespace quimby
