#pragma once
// The level's result screen. At level start it captures what the player already held for the
// level (watermelon, medal, totem, time tier, best time, the all-collected star) and lays the
// screen out in that state; when the in-game menu opens the results it calls revisaTodo, which
// animates one after the other only what this run changed. Every step ends by calling
// revisaTodo again, which picks the next pending one. The screen shows while the game clock
// stands still, so its waits are on the real clock.
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/render/sprite.h"
#include "progression/skinTable.h"

namespace platform {
class Animator;
class AudioSource;
class Image;
class Text;
class UiRect;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class Watermelon;
class timerClock;
class totemLogic;

// The kind of screen: an ordinary level with three slots, one that also shows its world's
// totem, or a totem level, which reports on the level its totem belongs to.
enum class tipoResultado { noTotem = 0, Totem = 1, esTotem = 2 };

}  // namespace quimby

template <>
struct platform::EnumNames<quimby::tipoResultado> {
    static constexpr std::pair<const char*, quimby::tipoResultado> entries[] = {
        {"noTotem", quimby::tipoResultado::noTotem},
        {"Totem", quimby::tipoResultado::Totem},
        {"esTotem", quimby::tipoResultado::esTotem}};
};

namespace quimby {

class resultMenu : public platform::Component {
  public:
    // The sprite of each tier in `timers`.
    static constexpr int kTimerMax = 0;
    static constexpr int kTimerPlatino = 1;
    static constexpr int kTimerOro = 2;
    static constexpr int kTimerPlata = 3;
    static constexpr int kTimerBronce = 4;
    static constexpr int kTimerNada = 5;
    // `clips`.
    static constexpr int kClipTick = 0;
    static constexpr int kClipClock = 1;
    static constexpr int kClipStar = 2;
    static constexpr int kClipTotem = 3;
    static constexpr float kPitchStep = 0.3f;   // each tick of a tally sounds higher
    static constexpr float kClockPitch = 2.0f;  // the chronometer's clock as it switches on
    static constexpr double kStepWait = 0.5;    // real time between animated steps
    static constexpr double kClockDelay = 0.2;  // real time before the clock sound
    static constexpr double kLateStart = 1.0;   // play time before the state is captured again
    static constexpr float kNoTime = 999;       // gemsTime without a time
    static constexpr double kSkinFill = 1.0;    // real time from the panel to its picture
    // Slot positions (anchored, x then y); the totem slot is off screen with three slots.
    static constexpr platform::Vec2 kSandia3{-174, -25};
    static constexpr platform::Vec2 kMedalla3{-9.79f, -27};
    static constexpr platform::Vec2 kTotem3{99999, 99999};
    static constexpr platform::Vec2 kCrono3{166, -1};
    static constexpr platform::Vec2 kSandia4{-235.5f, -25};
    static constexpr platform::Vec2 kMedalla4{-88.29f, -27};
    static constexpr platform::Vec2 kTotem4{43.8f, -27};
    static constexpr platform::Vec2 kCrono4{196.1f, -1};
    // A bonus level's watermelon, alone in the middle.
    static constexpr platform::Vec2 kSandiaSola{0, -25};

    // --- Configuration (level content) -------------------------------------------------
    tipoResultado resultado = tipoResultado::noTotem;
    platform::Ref<platform::UiRect> sandiaTransform;
    platform::Ref<platform::UiRect> medallaTransform;
    platform::Ref<platform::UiRect> totemTransform;
    platform::Ref<platform::UiRect> cronoTransform;
    // The star's place; hidden with the medal and chronometer slots on a level without a number.
    platform::Ref<platform::UiRect> estrellaTransform;
    platform::Ref<platform::Animator> sandia;
    platform::Ref<platform::Animator> medalla;
    platform::Ref<platform::Animator> totemAnim;
    platform::Ref<platform::Animator> crono;
    platform::Ref<platform::Animator> star;
    platform::Ref<platform::Animator> nuevoMundo;
    platform::Ref<platform::Animator> nuevaSkin;
    platform::Ref<platform::Text> nombreNivel;
    std::string nombreNivelTexto;
    platform::Ref<platform::Text> tiempoNivel;
    platform::Ref<platform::Image> baseCrono;
    std::vector<platform::Sprite> timers;      // 0 max, 1 platino, 2 oro, 3 plata, 4 bronce, 5 nada
    std::vector<platform::ClipPtr> clips;      // 0 tick, 1 clock, 2 star, 3 totem
    platform::Ref<platform::Text> nombreSkin;  // the new-skin panel
    platform::Ref<platform::Image> skin;
    std::vector<platform::Sprite> tiposSkin;

    // --- State ---------------------------------------------------------------------------
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<Watermelon> watermelon;
    platform::Ref<timerClock> timer;
    platform::Ref<totemLogic> totemLog;
    platform::Ref<platform::AudioSource> audio;
    bool revSandia = false;
    bool revMedalla = false;
    bool revCrono = false;
    bool nuevoMundoPosible = false;
    bool enciendeTiempo = false;  // a first watermelon in this run: the chronometer switches on
    bool tieneTotem = false;
    bool estrelleo = false;        // the star has been shown
    float tiempoAntiguo = 0;       // the level's best time at level start
    bool esMax = false;            // the level was at "max" at level start
    bool revisaSkinCrono = false;  // below "platino" at level start: a gem may be won
    int numSkinSecreta = 0;        // the rare skin to announce (1-3), written by other components
    bool daleSkinRara = false;

    // --- Operations ------------------------------------------------------------------------
    // Runs the next pending step of the tally (and whatever follows at once).
    void revisaTodo();
    void LateStart();
    void actualizaBase();
    void actualizaBaseTotem();
    void actualizaCrono();
    // The achievement check that ends every revisaTodo.
    void revisaLogros();

    // The all-collected star of a level: its watermelon, medal, a gem and the totem of its
    // world. Out-of-range slots count as not held.
    static bool estrellaCompleta(const gameMANAGEMENT& gm, int nivel, int totem);
    // The `timers` index of a tier ("nada" and anything unknown: kTimerNada).
    static int timerDeTier(const std::string& tier);

    void start() override;

  private:
    // The level the screen reports on and the totem of its world; false when unknown.
    bool nivelYTotem(int& nivel, int& totem) const;
    void layOut(bool fourSlots);
    // A level with no number (a bonus level) keeps no medal, time or star: only its
    // watermelon is shown.
    void muestraHuecos(bool conNumero);
    void showStar();
    void tick();
    void playAt(platform::Animator* animator, const char* state, float speed);
    void playAt(platform::Animator* animator, const char* state);
    void setTimerSprite(int index);
    void baseFor(int nivel, int totem, bool totemScreen);
    void chronoOff();

    platform::Sequence pasoSandia();
    void pasoMundo();
    platform::Sequence pasoMedalla();
    platform::Sequence pasoCrono();
    platform::Sequence sonidoReloj();
    void pasoTotem();

    // The skin announcements, started where the steps need them: each checks the count, slides
    // the new-skin panel in and fills it a second later.
    void activaSkinSandia();
    void activaSkinMedalla();
    void activaSkinCrono();
    void activaSkinTotem();
    void activaSkinRara();
    platform::Sequence anuncia(double firstWait, skins::Kind kind);
    platform::Sequence anunciaRara();
    // The panel's fill for skin `index` of the table.
    void rellenaSkin(int index);
    void panelEntra();

    bool reported_ = false;  // a missing goal or manager is logged once
};

}  // namespace quimby
