/*
 * Sets the result screen to the state before the run, then plays what the run won, one step at a
 * time. start and LateStart lay the base out through baseFor. revisaTodo is the hub of the tally:
 * it picks the next step that is due, and the step sets its own flag and calls revisaTodo again,
 * until nothing is left. The order is watermelon, new world, medal, chronometer, star; a totem
 * screen has only the totem and the star. Skin announcements run as sequences beside these steps.
 */
#include "progression/resultMenu.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_codec.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/text/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "progression/Watermelon.h"
#include "progression/progressSlots.h"
#include "progression/resultAnimation.h"
#include "progression/revisaLogros.h"
#include "progression/timerClock.h"
#include "progression/totemLogic.h"
#include "text/lenguageXtension.h"
#include "text/textTables.h"

namespace quimby {

namespace names = resultAnimation;

QUIMBY_COMPONENT(resultMenu, t) {
    QUIMBY_FIELDS(t, resultado, sandiaTransform, medallaTransform, totemTransform, cronoTransform,
                  estrellaTransform, sandia, medalla, totemAnim, crono, star, nuevoMundo, nuevaSkin,
                  nombreNivel, nombreNivelTexto, tiempoNivel, baseCrono, timers, clips, nombreSkin,
                  skin, tiposSkin);
    QUIMBY_FIELDS(t, revSandia, revMedalla, revCrono, nuevoMundoPosible, enciendeTiempo, tieneTotem,
                  estrelleo, tiempoAntiguo, esMax, revisaSkinCrono, numSkinSecreta, daleSkinRara);
    QUIMBY_OPS(t, revisaTodo, LateStart, actualizaBase, actualizaBaseTotem, actualizaCrono,
               revisaLogros);
}

namespace {

// A slot outside the array reads as false, so a negative level or totem number needs no test at
// the call.
template <class T>
bool slot(const std::vector<T>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() && values[index];
}

std::string tierOf(const gameMANAGEMENT& gm, int nivel) {
    if (nivel < 0 || static_cast<std::size_t>(nivel) >= gm.gems.size()) return "nada";
    return gm.gems[nivel];
}

float timeOf(const gameMANAGEMENT& gm, int nivel) {
    if (nivel < 0 || static_cast<std::size_t>(nivel) >= gm.gemsTime.size())
        return resultMenu::kNoTime;
    return gm.gemsTime[nivel];
}

bool isGem(const std::string& tier) {
    return tier == "platino" || tier == "max";
}

// The last levels of worlds 1 to 4: their first finish opens the next world.
bool abreMundo(int nivel) {
    return nivel == 4 || nivel == 9 || nivel == 14 || nivel == 19;
}

}  // namespace

// The star needs all four at once: the level's watermelon, its medal, a gem tier and the totem. A
// level at "oro" with the other three does not have it.
bool resultMenu::estrellaCompleta(const gameMANAGEMENT& gm, int nivel, int totem) {
    return slot(gm.watermelon, nivel) && slot(gm.medals, nivel) && isGem(tierOf(gm, nivel)) &&
           slot(gm.totems, totem);
}

// A tier text not listed here, "nada" included, falls through to kTimerNada.
int resultMenu::timerDeTier(const std::string& tier) {
    if (tier == "max") return kTimerMax;
    if (tier == "platino") return kTimerPlatino;
    if (tier == "oro") return kTimerOro;
    if (tier == "plata") return kTimerPlata;
    if (tier == "bronce") return kTimerBronce;
    return kTimerNada;
}

// ---------------------------------------------------------------------------------------
// Level start: the state before the run

void resultMenu::start() {
    if (resultado == tipoResultado::esTotem) {
        // Looked up before the base is laid out, because actualizaBaseTotem gives up when totemLog
        // is empty.
        totemLog = world().findFirst<totemLogic>();
        actualizaBaseTotem();
    } else {
        actualizaBase();
    }
    invoke(kLateStart, [this] { LateStart(); });
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement) return;
    // While revisaSkinSandias is set, the chronometer stays off until pasoSandia has played and
    // set enciendeTiempo.
    if (!gameManagement->revisaSkinSandias || enciendeTiempo)
        actualizaCrono();
    else
        chronoOff();
}

// Lays the base out a second time, after kLateStart, so that progress which changed since start is
// taken in. baseFor sets the chronometer playing on a totem screen, so the off state has to be put
// back afterwards.
void resultMenu::LateStart() {
    if (resultado == tipoResultado::esTotem)
        actualizaBaseTotem();
    else
        actualizaBase();
    if (gameManagement && gameManagement->revisaSkinSandias && !enciendeTiempo) chronoOff();
}

// The level and totem numbers come from totemLog on a totem screen and from the Watermelon on the
// others. On false both outputs are left as they were, so callers must check the result.
bool resultMenu::nivelYTotem(int& nivel, int& totem) const {
    if (resultado == tipoResultado::esTotem) {
        if (!totemLog) return false;
        nivel = totemLog->numNivel;
        totem = totemLog->numTotem;
        return true;
    }
    if (!watermelon) return false;
    nivel = watermelon->numNivel;
    totem = watermelon->numTotem;
    return true;
}

void resultMenu::actualizaBase() {
    watermelon = world().findFirst<Watermelon>();
    timer = world().findFirst<timerClock>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    audio = getComponent<platform::AudioSource>();
    if (!watermelon || !gameManagement) {
        // start and LateStart both come through here; reported_ keeps the message to one line.
        if (!reported_)
            platform::logLine("resultMenu on '" + entity().name() + "': no " +
                              (gameManagement ? "Watermelon" : "game manager") +
                              " in the scene, the result screen stays as it is");
        reported_ = true;
        return;
    }
    baseFor(watermelon->numNivel, watermelon->numTotem, false);
    // Has to follow baseFor: layOut in there places the watermelon slot among the others, and a
    // level with a negative number then moves it to kSandiaSola.
    muestraHuecos(watermelon->numNivel >= 0);
}

void resultMenu::actualizaBaseTotem() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    audio = getComponent<platform::AudioSource>();
    if (!totemLog || !gameManagement) {
        if (!reported_)
            platform::logLine("resultMenu on '" + entity().name() + "': no " +
                              (gameManagement ? "totemLogic" : "game manager") +
                              " in the scene, the result screen stays as it is");
        reported_ = true;
        return;
    }
    // Remembers whether the totem was held before it is tallied; revisaTodo plays pasoTotem only
    // when this is false.
    tieneTotem = slot(gameManagement->totems, totemLog->numTotem);
    baseFor(totemLog->numNivel, totemLog->numTotem, true);
}

// The shared lay-out of both kinds of screen, for the level and its world's totem.
void resultMenu::baseFor(int nivel, int totem, bool totemScreen) {
    const gameMANAGEMENT& gm = *gameManagement;
    const std::string tier = tierOf(gm, nivel);

    // On a totem screen a star already shown is left alone, so a second lay-out does not put it
    // back to its first frame. A star held from before sets estrelleo, which also keeps revisaTodo
    // from playing it as newly won.
    if (!totemScreen || !estrelleo) {
        if (estrellaCompleta(gm, nivel, totem)) {
            playAt(star.get(), names::star::kGo, 1);
            estrelleo = true;
        } else {
            playAt(star.get(), names::star::kIdleIn, 0);
        }
    }

    // The gem skin can only be announced by a run that starts without a gem, so this is noted
    // before the tally.
    revisaSkinCrono = !isGem(tier);
    // Taken from the watermelon slot as it stands now: level 9 not yet held lets the banner play,
    // level 9 held or level 8 does not.
    if (!totemScreen && abreMundo(nivel)) nuevoMundoPosible = !slot(gm.watermelon, nivel);

    // Speed 0 holds the panel on the first frame of its animation until panelEntra plays the same
    // state at speed 1.
    playAt(nuevaSkin.get(), names::banner::kNewSkin, 0);
    esMax = tier == "max";

    if (!totemScreen && tier == "nada" && gm.revisaSkinSandias) chronoOff();

    playAt(nuevoMundo.get(), names::banner::kNewWorld, 0);
    // A title given by key is localised on the widget itself; only a plain one is written.
    if (nombreNivel && !nombreNivelTexto.empty()) nombreNivel->text = nombreNivelTexto;
    // The time to beat. pasoCrono compares the run with this copy, as the manager's slot may hold
    // the new time by then.
    tiempoAntiguo = timeOf(gm, nivel);

    layOut(totemScreen || resultado == tipoResultado::Totem);
    if (totemScreen) {
        playAt(crono.get(), names::crono::kTiempea, 1);
        actualizaCrono();
    }

    if (slot(gm.watermelon, nivel)) {
        playAt(sandia.get(), names::sandia::kCompleted);
        const float best = timeOf(gm, nivel);
        // A finished level can still have no time; it then gets the kTimerNada clock, and the text
        // is left as it is.
        if (best != kNoTime) {
            if (tiempoNivel) tiempoNivel->text = platform::formatTime(best);
        } else {
            setTimerSprite(kTimerNada);
        }
    } else {
        chronoOff();
        setTimerSprite(kTimerNada);
        if (tiempoNivel) tiempoNivel->text = "00:00";
    }

    // With revisaSkinMedallas set, the slot is left for pasoMedalla to play as won in this run.
    if (!gm.revisaSkinMedallas && slot(gm.medals, nivel))
        playAt(medalla.get(), names::medalla::kCompleted);

    if (totemScreen) {
        // The totem may have gone (it is destroyed a second after it is taken).
        totemLog = world().findFirst<totemLogic>();
        if (!totemLog) return;
    }
    if (slot(gm.totems, totem))
        playAt(totemAnim.get(), names::totem::kCompleted, 1);
    else
        playAt(totemAnim.get(), names::totem::kIdle, 0);
}

// Shows the tier the manager holds at the time of the call, so a new tier appears only if it was
// stored before. A totem screen is left alone.
void resultMenu::actualizaCrono() {
    if (resultado == tipoResultado::esTotem) return;
    int nivel = 0;
    int totem = 0;
    if (gameManagement && nivelYTotem(nivel, totem))
        setTimerSprite(timerDeTier(tierOf(*gameManagement, nivel)));
    playAt(crono.get(), names::crono::kTiempea, 1);
}

void resultMenu::layOut(bool fourSlots) {
    auto place = [](platform::UiRect* rect, platform::Vec2 at) {
        if (rect) rect->anchoredPosition = at;
    };
    place(sandiaTransform.get(), fourSlots ? kSandia4 : kSandia3);
    place(medallaTransform.get(), fourSlots ? kMedalla4 : kMedalla3);
    place(totemTransform.get(), fourSlots ? kTotem4 : kTotem3);
    place(cronoTransform.get(), fourSlots ? kCrono4 : kCrono3);
}

// A level with a negative number has no medal, time or star to show, so those slots go and the
// watermelon stands alone. The totem slot is not touched here.
void resultMenu::muestraHuecos(bool conNumero) {
    auto show = [conNumero](platform::UiRect* rect) {
        if (rect && rect->entity().activeSelf() != conNumero) rect->entity().setActive(conNumero);
    };
    show(medallaTransform.get());
    show(cronoTransform.get());
    show(estrellaTransform.get());
    if (!conNumero && sandiaTransform) sandiaTransform->anchoredPosition = kSandiaSola;
}

// ---------------------------------------------------------------------------------------
// The tally

void resultMenu::revisaTodo() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    if (gm->revisaSkinSandias && !enciendeTiempo) chronoOff();

    if (resultado == tipoResultado::esTotem) {
        if (!tieneTotem) pasoTotem();
        if (!totemLog) {
            totemLog = world().findFirst<totemLogic>();
        } else if (estrellaCompleta(*gm, totemLog->numNivel, totemLog->numTotem) && !estrelleo) {
            showStar();
        }
    } else {
        int nivel = 0;
        int totem = 0;
        const bool known = nivelYTotem(nivel, totem);
        if (!revSandia) {
            startSequence(pasoSandia());
        } else if (nuevoMundoPosible) {
            pasoMundo();
        } else if (!revMedalla) {
            startSequence(pasoMedalla());
        } else if (revCrono) {
            // The star comes last, since the medal, tier and totem it depends on have had their
            // own steps by then.
            if (known && estrellaCompleta(*gm, nivel, totem) && !estrelleo) showStar();
        } else {
            startSequence(pasoCrono());
        }
    }
    // A rare thing found in the run (a chest, the death counter) is announced on every kind
    // of screen: the secret level ends at a totem's.
    if (numSkinSecreta != 0 && daleSkinRara) activaSkinRara();
    revisaLogros();
}

void resultMenu::showStar() {
    playAt(star.get(), names::star::kIdleIn, 1);
    // tick raises the pitch with each step; the star's clip is played at the normal one.
    if (audio) audio->pitch = 1;
    if (audio && static_cast<std::size_t>(kClipStar) < clips.size())
        audio->playOneShot(clips[kClipStar]);
    // Must be set before the call below, which would otherwise come straight back to showStar.
    estrelleo = true;
    revisaTodo();
}

// Without revisaSkinSandias there is nothing new to play, and the step passes on without a wait.
platform::Sequence resultMenu::pasoSandia() {
    if (gameManagement && gameManagement->revisaSkinSandias) {
        playAt(sandia.get(), names::sandia::kGo);
        tick();
        co_await platform::waitRealtime(kStepWait);
        // Set before revisaTodo runs again: it stops that pass from switching the chronometer off
        // and sends pasoCrono into its first-finish branch.
        enciendeTiempo = true;
        activaSkinSandia();
    }
    revSandia = true;
    revisaTodo();
}

// The banner runs on beside the steps that follow.
void resultMenu::pasoMundo() {
    playAt(nuevoMundo.get(), names::banner::kNewWorld, 1);
    nuevoMundoPosible = false;
    revisaTodo();
}

platform::Sequence resultMenu::pasoMedalla() {
    if (gameManagement && gameManagement->revisaSkinMedallas) {
        playAt(medalla.get(), names::medalla::kGo);
        tick();
        // Started before this step's own wait; the announcement has a wait of the same length, so
        // its panel does not cover the medal's start.
        activaSkinMedalla();
        co_await platform::waitRealtime(kStepWait);
    }
    revMedalla = true;
    revisaTodo();
}

platform::Sequence resultMenu::pasoCrono() {
    if (enciendeTiempo) {
        // A first finish: the slot switches on, with its clock a moment later.
        playAt(crono.get(), names::crono::kIdleDesact, 1);
        startSequence(sonidoReloj());
    } else {
        const float antiguo = tiempoAntiguo;
        // Without a timer the run counts as 9999, a time that beats no stored best and leaves the
        // slot as it was.
        const float nuevo = timer ? timer->tiempoFinal : 9999;
        const bool bajoMax = timer && timer->records.size() > 4 && nuevo < timer->records[4];
        // An old time of 42.5 against a new one of 40 takes this branch. With 30 against 31, a
        // records[4] of 32 and no "max" before the run, the next branch plays instead. Equal times
        // change nothing.
        if (antiguo > nuevo) {
            playAt(crono.get(), names::crono::kFinalActualiza, 1);
            if (tiempoNivel && timer) tiempoNivel->text = platform::formatTime(timer->contador);
            actualizaCrono();
            tick();
            if (gameManagement) gameManagement->actualizarStats();
            // Only for a level that had no gem when the base was laid out; anuncia then checks
            // that the new tier is the right one.
            if (revisaSkinCrono) activaSkinCrono();
            co_await platform::waitRealtime(kStepWait);
        } else if (antiguo < nuevo && bajoMax && !esMax) {
            // "max" earned without beating the record.
            playAt(crono.get(), names::crono::kFinalActualiza, 1);
            actualizaCrono();
            tick();
            co_await platform::waitRealtime(kStepWait);
        } else {
            playAt(crono.get(), names::crono::kTiempea, 1);
        }
    }
    revCrono = true;
    revisaTodo();
}

platform::Sequence resultMenu::sonidoReloj() {
    co_await platform::waitRealtime(kClockDelay);
    // The clip is looked up after the wait, when it is needed; with no audio source or too short a
    // list the clock is silent.
    if (!audio || static_cast<std::size_t>(kClipClock) >= clips.size()) co_return;
    audio->pitch = kClockPitch;
    audio->playOneShot(clips[kClipClock]);
}

void resultMenu::pasoTotem() {
    playAt(totemAnim.get(), names::totem::kIdle, 1);
    // Set before revisaTodo, which would otherwise call pasoTotem again.
    tieneTotem = true;
    if (audio && static_cast<std::size_t>(kClipTotem) < clips.size())
        audio->playOneShot(clips[kClipTotem]);
    revisaTodo();
    if (gameManagement && gameManagement->revisaSkinTotems) activaSkinTotem();
}

// ---------------------------------------------------------------------------------------
// Skin announcements and achievements

void resultMenu::activaSkinSandia() {
    // No first wait here, because pasoSandia has already waited for its animation; the other kinds
    // are started while theirs still plays.
    startSequence(anuncia(0, skins::Kind::Watermelons));
}

void resultMenu::activaSkinMedalla() {
    startSequence(anuncia(kStepWait, skins::Kind::Medals));
}

void resultMenu::activaSkinCrono() {
    startSequence(anuncia(kStepWait, skins::Kind::Gems));
}

void resultMenu::activaSkinTotem() {
    startSequence(anuncia(kStepWait, skins::Kind::Totems));
}

void resultMenu::activaSkinRara() {
    startSequence(anunciaRara());
}

// Shows the new-skin panel if the count reached for this kind is one that wins a skin; otherwise
// it ends with nothing shown. The manager is tested again after each wait, because it may be gone
// when the sequence resumes.
platform::Sequence resultMenu::anuncia(double firstWait, skins::Kind kind) {
    if (firstWait > 0) co_await platform::waitRealtime(firstWait);
    if (!gameManagement) co_return;
    if (!skins::skinAtCount(kind, skins::countOf(*gameManagement, kind))) co_return;
    if (kind == skins::Kind::Gems) {
        // Only the run that lifts the level to "platino" wins the gem skin; "max" never does.
        int nivel = 0;
        int totem = 0;
        if (!nivelYTotem(nivel, totem) || tierOf(*gameManagement, nivel) != "platino") co_return;
    }
    panelEntra();
    co_await platform::waitRealtime(kSkinFill);
    if (!gameManagement) co_return;
    // This is the flag newSkinLogic reads to show its marker on the Skins button.
    gameManagement->novedadSkin = true;
    // The count is looked up again: it is the one the panel shows.
    if (auto index = skins::skinAtCount(kind, skins::countOf(*gameManagement, kind)))
        rellenaSkin(*index);
}

platform::Sequence resultMenu::anunciaRara() {
    co_await platform::waitRealtime(kStepWait);
    // More than one pass of revisaTodo can start this sequence. One that wakes after another has
    // cleared numSkinSecreta ends here.
    if (numSkinSecreta == 0) co_return;
    panelEntra();
    co_await platform::waitRealtime(kSkinFill);
    if (gameManagement) {
        gameManagement->novedadSkin = true;
        // numSkinSecreta counts from 1, as 0 means none: a 2 marks cosasRaras[1] and shows skin
        // kFirstRareSkin + 1.
        const int cosa = numSkinSecreta - 1;
        if (cosa >= 0 && cosa < progress::kRareThings) {
            auto& raras = gameManagement->cosasRaras;
            if (static_cast<std::size_t>(cosa) < raras.size()) raras[cosa] = true;
            rellenaSkin(skins::kFirstRareSkin + cosa);
        }
    }
    // Runs the checks again now that the rare thing is marked, so the achievements can take it
    // into account.
    revisaTodo();
    numSkinSecreta = 0;
}

void resultMenu::panelEntra() {
    playAt(nuevaSkin.get(), names::banner::kNewSkin, 1);
}

// Writes the skin's title and picture into the panel. An index outside the table changes nothing,
// and a missing picture still leaves the title.
void resultMenu::rellenaSkin(int index) {
    if (index < 0 || index >= skins::kSkins) return;
    if (nombreSkin) {
        // The title is read in the player's language when the text is keyed (skin.0 is the
        // hero's own look, so skin i is announced under key i + 1).
        if (auto* lengua = nombreSkin->getComponent<lenguageXtension>()) {
            // The key is set before rellenar so that the texts are looked up for this skin: index
            // 3 asks for "skin.4". The language is applied after that, with 0 when there is no
            // manager.
            lengua->clave.key = "skin." + std::to_string(index + 1);
            lengua->rellenar(*TextTables::of(world().content()));
            if (!lengua->texto) lengua->tomarTexto();
            const int idioma = gameManagement ? gameManagement->idioma : 0;
            lengua->aplicar(idioma);
            lengua->idioma = idioma;
            lengua->aplanar();
        } else {
            nombreSkin->text = skins::kTable[index].title;
        }
        nombreSkin->color = platform::Color{1, 1, 1, 1};
    }
    if (skin && static_cast<std::size_t>(index) < tiposSkin.size()) {
        skin->sprite = tiposSkin[index];
        skin->setNativeSize();
    }
}

void resultMenu::revisaLogros() {
    if (gameManagement) logros::revisaLogros(world(), *gameManagement);
}

// ---------------------------------------------------------------------------------------
// Helpers

void resultMenu::tick() {
    if (!audio) return;
    if (static_cast<std::size_t>(kClipTick) < clips.size()) audio->playOneShot(clips[kClipTick]);
    // Raised after the clip is started, so a run of ticks climbs: from pitch 1 they start at 1, 1
    // + kPitchStep, 1 + 2 * kPitchStep.
    audio->pitch += kPitchStep;
}

// Holds the state at speed 0, its off frame; pasoCrono plays the same state at speed 1 to switch
// the slot on.
void resultMenu::chronoOff() {
    playAt(crono.get(), names::crono::kIdleDesact, 0);
}

// The speed stays on the animator after this call. The overload without a speed therefore plays at
// whatever was set last.
void resultMenu::playAt(platform::Animator* animator, const char* state, float speed) {
    if (!animator) return;
    animator->play(state);
    animator->setSpeed(speed);
}

void resultMenu::playAt(platform::Animator* animator, const char* state) {
    if (animator) animator->play(state);
}

// An index with no sprite in timers keeps the current picture.
void resultMenu::setTimerSprite(int index) {
    if (baseCrono && index >= 0 && static_cast<std::size_t>(index) < timers.size())
        baseCrono->sprite = timers[index];
}

}  // namespace quimby
