/*
 * Drives a shooting fight by events alone: operations, trigger contacts, delayed calls and two
 * sequences. daleViento carries the hero to the start point step by step and then brings in the
 * structure that fits the lives left. A shot goes to golpeEscudo while vidaEscudo is above zero
 * and to bajaVida once it is zero; invocaEscudo fills the shield again. The third lost life leads
 * to derrota, which updates the game manager, stores progress through exportarDatos and starts the
 * timed change of scene.
 */
#include "enemies/spellaBossLogicFaseDos.h"

#include <cmath>

#include "abilities/jumpClock.h"
#include "core/gameMANAGEMENT.h"
#include "enemies/spellaComun.h"
#include "level/estructuraLogic.h"
#include "level/setPieceHelpers.h"
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera_noise.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "player/PlayerMovement.h"
#include "player/playerCustom.h"
#include "progression/Medal.h"
#include "progression/progressSlots.h"
#include "progression/timerClock.h"

namespace quimby {

QUIMBY_COMPONENT(spellaBossLogicFaseDos, t) {
    QUIMBY_FIELDS(t, vida, Estructuras, vidas, disparadores, clip, partConjuro, partDanoEscudo,
                  partViento, protector, fasesProtector, colliderProtector, barraSalto, contMuerte);
    QUIMBY_FIELDS(t, shakeDuration).range(0.f, 60.f);
    QUIMBY_FIELDS(t, shakeIntensity).range(0.f, 100.f);
    QUIMBY_FIELDS(t, vidaEscudo, inmortal, audioOriginal, anim, audio, player, saltoPlayer, custom,
                  menuManagement, gameManagement, noise);
    // bajaVida and invocaAtaque are operations here as well as being called by onTriggerEnter and
    // moveToStart, so both have to cope with any value of vida.
    QUIMBY_OPS(t, activaBoss, cambiaBarraYMuerte, invocaEscudo, spellaInmortal, spellaMortal,
               ataquePrimer, invocaAtaque, daleViento, quitarControl, devolverControl, bloqueoTocho,
               masMenu, activaDisparadores, desactivaDisparadores, daleParticulasConjuro,
               playConjuro, explotaSalto, playDano, explotaJump, vientoSuena, mueveJump,
               ShakeCamera, callaMusica, daleSonido, bajaVida, exportarDatos);
}

void spellaBossLogicFaseDos::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    if (vida == 3)
        for (const auto& icon : vidas)
            if (icon) icon->setActive(true);
    // The structures start hidden; activaEstructura shows them one at a time as the fight goes on.
    for (const auto& structure : Estructuras)
        if (structure) structure->entity().setActive(false);
    noise = setpieces::followCameraNoise(world());
}

void spellaBossLogicFaseDos::findPlayer() {
    if (!player) player = world().findFirst<PlayerMovement>();
}

// --- The hero -------------------------------------------------------------------------------

void spellaBossLogicFaseDos::activaBoss() {
    findPlayer();
}

void spellaBossLogicFaseDos::cambiaBarraYMuerte() {
    findPlayer();
    // A level drawn in Tiled cannot point into its interface template's children: there they
    // are found by the names the interface gives them.
    if (!barraSalto) barraSalto = world().findByName(kBarraSaltoName);
    if (!contMuerte)
        if (platform::Entity* counter = world().findByName(kContMuerteName))
            contMuerte = counter->getComponent<platform::UiRect>();
    // The interface changes come before the hero check, so they are made even when no hero is
    // found.
    if (barraSalto) barraSalto->setActive(false);
    if (contMuerte) contMuerte->anchoredPosition = kContMuerteAt;
    if (!player) return;
    PlayerMovement& pm = *player;
    spella::robotGlider(world(), pm, custom, kInicio);
    // The sprite's flip and miraDerecha are set together, so that the picture and the facing flag
    // agree.
    if (pm.renderPlayer) pm.renderPlayer->flipX = false;
    pm.miraDerecha = true;
    pm.robotizado = true;
    spella::blockBeat(world(), saltoPlayer, &pm);
}

void spellaBossLogicFaseDos::daleViento() {
    // The movement is spread over fixed steps by a sequence, so this call returns before the hero
    // has arrived.
    startSequence(moveToStart());
}

platform::Sequence spellaBossLogicFaseDos::moveToStart() {
    for (;;) {
        // Looked up on each pass, so the sequence ends quietly if there is no hero to move.
        findPlayer();
        if (!player) co_return;
        PlayerMovement& pm = *player;
        const platform::Vec2 at = pm.rb ? pm.rb->position() : pm.entity().position();
        const platform::Vec2 gap = kInicio - at;
        // Comparing squares avoids a square root: within 0.1 units means the sum is at most 0.01.
        // Arrival gives control back and calls invocaAtaque, so the next structure appears only
        // once the hero is in place.
        if (gap.x * gap.x + gap.y * gap.y <= kLlegada * kLlegada) {
            pm.controlable = true;
            pm.transicionando = false;
            invocaAtaque();
            co_return;
        }
        // Repeated on each step, so the hero stays without control for the whole flight even if
        // something else hands it back.
        pm.controlable = false;
        pm.transicionando = true;
        // A straight line at 10 units a second that stops on the point rather than past it.
        const float step = kVelocidadViento * static_cast<float>(platform::Time::kFixedStep);
        const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
        // From 3 units above the start point, the flight takes about 0.3 s. The arrival test has
        // already let through only distances above 0.1, so the division cannot be by zero.
        const platform::Vec2 next = distance <= step ? kInicio : at + gap * (step / distance);
        pm.entity().setPosition(next);
        // The position is set directly, so any speed left in the body would push him off the line.
        if (pm.rb) pm.rb->setVelocity({0, 0});
        co_await platform::nextFixedStep();
    }
}

void spellaBossLogicFaseDos::quitarControl() {
    findPlayer();
    if (!player) return;
    player->controlable = true;
    player->transicionando = true;
}

void spellaBossLogicFaseDos::devolverControl() {
    findPlayer();
    if (player) player->controlable = true;
}

void spellaBossLogicFaseDos::bloqueoTocho() {
    findPlayer();
    // The clock and the hero are handled separately, so a missing one does not keep the other from
    // being blocked.
    if (!saltoPlayer) saltoPlayer = world().findFirst<jumpClock>();
    if (saltoPlayer) saltoPlayer->bloqueoTocho = true;
    if (player) player->controlable = false;
}

void spellaBossLogicFaseDos::masMenu() {
    spella::lockPause(world(), menuManagement, false);
}

// --- Shield, structures and lives -----------------------------------------------------------

void spellaBossLogicFaseDos::invocaEscudo() {
    // vidaEscudo starts at 0, so until this runs a shot goes straight to bajaVida. A new call
    // restores all three shield points along with the intact sprite and the collider.
    vidaEscudo = kEscudo;
    if (protector) {
        if (!fasesProtector.empty()) protector->sprite = fasesProtector[0];
        protector->setEnabled(true);
    }
    if (colliderProtector) colliderProtector->setEnabled(true);
}

void spellaBossLogicFaseDos::spellaInmortal() {
    inmortal = true;
}

void spellaBossLogicFaseDos::spellaMortal() {
    inmortal = false;
}

void spellaBossLogicFaseDos::activaEstructura(std::size_t index) {
    // An index past the list or an empty entry is ignored, so a level may have fewer than three
    // structures.
    if (index < Estructuras.size() && Estructuras[index])
        Estructuras[index]->entity().setActive(true);
}

void spellaBossLogicFaseDos::quitaEstructura(std::size_t index) {
    // Leaving goes through the structure's own desaparece, whereas appearing only switches its
    // entity on.
    if (index < Estructuras.size() && Estructuras[index]) Estructuras[index]->desaparece();
}

void spellaBossLogicFaseDos::ataquePrimer() {
    activaEstructura(0);
}

void spellaBossLogicFaseDos::invocaAtaque() {
    // Structure 0 comes from ataquePrimer instead. After the first lost life vida is 2 and
    // structure 1 appears; after the second it is 1 and structure 2 appears. With 3 lives nothing
    // happens.
    if (vida == 2) activaEstructura(1);
    if (vida == 1) activaEstructura(2);
}

void spellaBossLogicFaseDos::onTriggerEnter(platform::Collider& other) {
    // The hero is tested first and returns early, so touching her never wears down the shield or
    // costs her a life.
    if (setpieces::isHero(other)) {
        auto* hero = other.entity().getComponent<PlayerMovement>();
        if (!hero) {
            findPlayer();
            hero = player.get();
        }
        if (hero) hero->Muerte();
        return;
    }
    if (!other.entity().compareTag("disparo")) return;
    // The shot that breaks the shield does no more than that: from a full shield, three shots
    // bring vidaEscudo to 0 and the fourth reaches bajaVida.
    if (vidaEscudo == 0) {
        bajaVida();
    } else {
        golpeEscudo();
    }
}

void spellaBossLogicFaseDos::golpeEscudo() {
    // Called only with vidaEscudo other than zero, which keeps a worn-out shield from counting
    // below zero.
    --vidaEscudo;
    if (vidaEscudo > 0) {
        // 3 -> 2 shows the first crack, 2 -> 1 the second.
        const std::size_t phase = static_cast<std::size_t>(kEscudo - vidaEscudo);
        if (protector && phase < fasesProtector.size()) protector->sprite = fasesProtector[phase];
        playClip(0);
        if (partDanoEscudo) partDanoEscudo->play();
        return;
    }
    if (protector) {
        // The sprite goes back to intact while hidden, so the next shield does not show the old
        // cracks.
        protector->setEnabled(false);
        if (!fasesProtector.empty()) protector->sprite = fasesProtector[0];
    }
    if (colliderProtector) colliderProtector->setEnabled(false);
    playClip(1);
    if (partConjuro) partConjuro->play();
}

void spellaBossLogicFaseDos::hideIcons(std::size_t count) {
    for (std::size_t i = 0; i < count && i < vidas.size(); ++i)
        if (vidas[i]) vidas[i]->setActive(false);
}

void spellaBossLogicFaseDos::bajaVida() {
    // Checked before the count changes, so a shot during protection costs no life and plays no
    // effects.
    if (inmortal) return;
    const std::int32_t before = vida--;
    // Shared by the two hits she survives. The wind particles start at once; the wind sound and
    // the camera shake follow half a second later through vientoSuena.
    auto hitEffects = [this] {
        if (anim) anim->play(kGolpe);
        playClip(2);
        if (partViento) partViento->play();
        invoke(kVientoDelay, [this] { vientoSuena(); });
    };
    // Chosen by the count before the hit: 3 removes structure 0 and two icons, 2 removes structure
    // 1 and four icons, and 1 goes to derrota, which removes structure 2 and the remaining icons.
    switch (before) {
        case 3:
            hideIcons(2);
            quitaEstructura(0);
            hitEffects();
            break;
        case 2:
            hideIcons(4);
            quitaEstructura(1);
            hitEffects();
            break;
        case 1:
            derrota();
            break;
        case 4:
            for (const auto& icon : vidas)
                if (icon) icon->setActive(true);
            break;
        default:
            break;
    }
}

// --- The end of the fight -------------------------------------------------------------------

void spellaBossLogicFaseDos::derrota() {
    if (anim) anim->play(kExplota);
    hideIcons(vidas.size());
    playClip(2);
    quitaEstructura(2);
    if (anim) anim->play(kTransicion);

    Medal* medal = world().findFirst<Medal>();
    gameManagement = setpieces::findGameManager(world());
    timerClock* clock = world().findFirst<timerClock>();
    // A medal counts only if the level has one and it was picked up.
    const bool medalla = medal && medal->cogido;
    if (medalla) medal->obtenido();
    if (gameManagement) {
        gameMANAGEMENT& gm = *gameManagement;
        // These checks must come before exportarDatos, which marks the same level as held;
        // afterwards a first win would look like a repeated one.
        if (!progress::held(gm.watermelon, kNivelBoss)) gm.revisaSkinSandias = true;
        if (!progress::held(gm.medals, kNivelBoss) && medalla) gm.revisaSkinMedallas = true;
        gm.muertes = 0;
        gm.menuLoader = kMenuLoader;
    }
    if (clock) clock->metaDetectada = true;
    // Runs even without a medal or a clock, and returns early by itself when there is no game
    // manager.
    exportarDatos();
    if (gameManagement) {
        gameMANAGEMENT& gm = *gameManagement;
        gm.animVolver = true;
        gm.selectedButton = true;
        gm.dondeAndo = kDondeAndo;
    }
    // Started last, so the manager's menu fields and the stored progress are in place before the
    // scene changes.
    startSequence(cambiamosEscena());
}

void spellaBossLogicFaseDos::exportarDatos() {
    // derrota has already looked the manager up, but this is also an operation and may run without
    // derrota before it.
    if (!gameManagement) gameManagement = setpieces::findGameManager(world());
    if (!gameManagement) return;
    gameMANAGEMENT& gm = *gameManagement;
    const std::string owner = "spellaBossLogicFaseDos on '" + entity().name() + "'";
    Medal* medal = world().findFirst<Medal>();
    // The medal is marked only when it was picked up, while the watermelon is marked on every
    // export.
    if (medal && medal->cogido) progress::markHeld(gm.medals, kNivelBoss, "medals", owner);
    progress::markHeld(gm.watermelon, kNivelBoss, "watermelon", owner);
    // Comes after both marks, so the statistics are updated with the new progress in place.
    gm.actualizarStats();
}

platform::Sequence spellaBossLogicFaseDos::cambiamosEscena() {
    // Leaves a second between the defeat and the change of scene; derrota itself does not wait.
    co_await platform::wait(kCambioEscena);
    // The outro is a scene of its own; a build without it still ends the fight (and says so).
    if (world().content().buildIndexOf(kOutro) >= 0) {
        world().loadScene(kOutro);
    } else {
        platform::logLine(std::string("spellaBossLogicFaseDos: the build table has no scene '") +
                          kOutro + "' to load");
    }
    // Outside the branch above, so the achievement is reported whether or not the outro exists.
    setpieces::reportAchievement(world(), gameManagement.get(), "achWitchDefeated");
}

// --- Effects --------------------------------------------------------------------------------

void spellaBossLogicFaseDos::playClip(std::size_t index) {
    setpieces::playClip(audio.get(), clip, index);
}

void spellaBossLogicFaseDos::activaDisparadores() {
    spella::setShooters(disparadores, true);
}

void spellaBossLogicFaseDos::desactivaDisparadores() {
    spella::setShooters(disparadores, false);
}

void spellaBossLogicFaseDos::daleParticulasConjuro() {
    if (partConjuro) partConjuro->play();
}

void spellaBossLogicFaseDos::playConjuro() {
    playClip(3);
}

void spellaBossLogicFaseDos::explotaSalto() {
    playClip(1);
}

void spellaBossLogicFaseDos::playDano() {
    playClip(2);
}

void spellaBossLogicFaseDos::explotaJump() {
    playClip(4);
}

void spellaBossLogicFaseDos::vientoSuena() {
    // Reached in two ways: as an operation, and half a second after a hit through hitEffects.
    playClip(5);
    ShakeCamera();
}

void spellaBossLogicFaseDos::mueveJump() {
    playClip(6);
    ShakeCamera();
}

void spellaBossLogicFaseDos::ShakeCamera() {
    spella::shake(noise, shakeIntensity, shakeDuration);
}

void spellaBossLogicFaseDos::callaMusica() {
    if (!gameManagement) gameManagement = setpieces::findGameManager(world());
    if (!gameManagement) return;
    // Taken at the moment of silencing, not in start(), so daleSonido returns to the value in
    // force just before this call.
    audioOriginal = gameManagement->music;
    spella::silenceMusic(gameManagement.get());
}

void spellaBossLogicFaseDos::daleSonido() {
    // If callaMusica has not found a manager before this, audioOriginal still has its default of 1
    // and that is the value passed on.
    if (!gameManagement) gameManagement = setpieces::findGameManager(world());
    spella::playMusic(gameManagement.get(), audioOriginal);
}

}  // namespace quimby
