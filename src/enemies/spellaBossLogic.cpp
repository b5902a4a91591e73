/*
 * Runs a boss fight from a timer and from touches. While activaJefe is set, update counts
 * cooldownReal up to cooldown and calls invocaAtaque, which spawns an attack or, after enough of
 * them, plays the jump. enSuelo then opens the window in which onTriggerEnter turns a touch into
 * bajaVida; bajaVida closes it and raises the number of spells before the next jump. Nothing is
 * cast until activaBoss has run, and losing the last life clears activaJefe again.
 */
#include "enemies/spellaBossLogic.h"

#include "abilities/jumpClock.h"
#include "core/gameMANAGEMENT.h"
#include "enemies/hadaBOSS.h"
#include "enemies/spellaComun.h"
#include "level/setPieceHelpers.h"
#include "menus/gameMenuManagement.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera_noise.h"
#include "platform/render/particle_system.h"
#include "player/PlayerMovement.h"
#include "player/playerCustom.h"

namespace quimby {

QUIMBY_COMPONENT(spellaBossLogic, t) {
    QUIMBY_FIELDS(t, vida, ATAQUEPinchos, ATAQUEGnomos, vidas, disparadores, clip, animHada,
                  partConjuro, fase1, fase2, spellaFase2);
    QUIMBY_FIELDS(t, shakeDuration).range(0.f, 60.f);
    QUIMBY_FIELDS(t, shakeIntensity).range(0.f, 100.f);
    QUIMBY_FIELDS(t, contadorAtaques, minimoAtaques, cooldown, cooldownReal, spellaEnElSuelo,
                  bloqPinchos, bloqGnomos, activaJefe, inmortal, audioOriginal, anim, audio, player,
                  saltoPlayer, custom, menuManagement, gameManagement, noise);
    // invocaAtaque and bajaVida are not among the operations: update and onTriggerEnter call them.
    QUIMBY_OPS(t, activaBoss, desactivaBoss, enSuelo, noSuelo, spellaInmortal, pringao, ShakeCamera,
               daleParticulasConjuro, playConjuro, playDePie, playSalto, playGolpeSuelo, playDano,
               playExplosion, activaDisparadores, desactivaDisparadores, hadaMedalla, noMasMenu,
               bloqueoTocho, callaMusica, daleSonido, changePlayer, cambioFase, destruir);
}

void spellaBossLogic::start() {
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    // With vida at 4 the icons are left alone here, and bajaVida shows them when the count falls
    // to 3.
    if (vida == 3)
        for (const auto& icon : vidas)
            if (icon) icon->setActive(true);
    for (const auto& shooter : disparadores)
        if (shooter) shooter->setActive(false);
    noise = setpieces::followCameraNoise(world());
    // A level drawn in Tiled cannot point into the fairy's children: her own animator is used.
    if (!animHada)
        if (hadaBOSS* fairy = world().findFirst<hadaBOSS>()) animHada = fairy->animHada;
    if (animHada) animHada->setSpeed(0);  // the fairy waits, frozen, until hadaMedalla
    gameManagement = setpieces::findGameManager(world());
    // Read before callaMusica silences the music, so that daleSonido has the earlier value to give
    // back.
    if (gameManagement) audioOriginal = gameManagement->music;
    callaMusica();
}

void spellaBossLogic::update() {
    if (!activaJefe) return;
    // With minimoAtaques at 2, the spells come about 1 s and 5 s after activaBoss, the jump at 9 s
    // and the next spell at 13 s.
    if (cooldown > cooldownReal) cooldownReal += static_cast<float>(world().time().deltaTime());
    if (cooldown <= cooldownReal) {
        invocaAtaque();
        cooldownReal = 0;
    }
}

void spellaBossLogic::invocaAtaque() {
    // Each turn of the timer ends the protection left by the last hit, so she can be hurt again
    // after her next landing.
    inmortal = false;
    // The jump uses up a whole turn: no attack spawns and cooldown keeps its value, so the next
    // spell is a full wait away.
    if (contadorAtaques == minimoAtaques) {
        if (anim) anim->play(kSalto);
        contadorAtaques = 0;
        return;
    }
    if (anim) anim->play(kConjuro);
    // Each attack blocks itself for the next spell, so after the first they alternate.
    bool pinchos = platform::globalRandom().range(0, 2) == 0;
    // The random draw decides only while both flags are false. If it gives spikes, bloqPinchos
    // forces gnomes next, then bloqGnomos forces spikes.
    if (pinchos && bloqPinchos) pinchos = false;
    if (!pinchos && bloqGnomos) pinchos = true;
    if (pinchos) {
        const int variant = platform::globalRandom().range(0, 2);
        // A list with fewer variants, or an empty entry, spawns nothing, yet the turn still counts
        // and the alternation goes on.
        if (static_cast<std::size_t>(variant) < ATAQUEPinchos.size() && ATAQUEPinchos[variant])
            world().instantiate(ATAQUEPinchos[variant], kPinchosAt);
        bloqPinchos = true;
        bloqGnomos = false;
    } else {
        if (ATAQUEGnomos) world().instantiate(ATAQUEGnomos, kGnomosAt);
        bloqPinchos = false;
        bloqGnomos = true;
    }
    cooldown = kCooldown;
    ++contadorAtaques;
}

void spellaBossLogic::onTriggerEnter(platform::Collider& other) {
    if (!setpieces::isHero(other)) return;
    auto* hero = other.entity().getComponent<PlayerMovement>();
    // The collider's entity may not carry PlayerMovement itself; the hero cached by findPlayer
    // stands in then.
    if (!hero) hero = player.get();
    // Off the ground a touch kills him even while she is protected; on the ground a protected boss
    // ignores it.
    if (!spellaEnElSuelo) {
        if (hero) hero->Muerte();
        return;
    }
    if (inmortal) return;
    bajaVida();
    // Set after the hit and held until the next invocaAtaque. bajaVida has also cleared
    // spellaEnElSuelo, so she must land again before another hit can count.
    inmortal = true;
    // The hit bounces him off her with his dash and flight back.
    if (!saltoPlayer) saltoPlayer = world().findFirst<jumpClock>();
    if (saltoPlayer) saltoPlayer->funcionSalto();
    if (hero) {
        hero->canDash = true;
        hero->Dashground = true;
        hero->canFly = true;
        hero->impactoTocho = false;
        hero->cabezaTocha = false;
        hero->tiempoVuelo = 1;
    }
}

void spellaBossLogic::bajaVida() {
    spellaEnElSuelo = false;
    // The switch works on the count before the hit: 3 becomes 2, hides two icons and starts the
    // first shooter; 2 becomes 1, hides four and starts the second; 1 becomes 0 and ends the
    // fight.
    const std::int32_t before = vida--;
    auto hideIcons = [this](std::size_t count) {
        for (std::size_t i = 0; i < count && i < vidas.size(); ++i)
            if (vidas[i]) vidas[i]->setActive(false);
    };
    auto activateShooter = [this](std::size_t index) {
        if (index < disparadores.size() && disparadores[index])
            disparadores[index]->setActive(true);
    };
    switch (before) {
        case 4:
            for (const auto& icon : vidas)
                if (icon) icon->setActive(true);
            break;
        case 3:
            hideIcons(2);
            activateShooter(0);
            if (anim) anim->play(kVuelveGolpe);
            minimoAtaques = kSegundoMinimo;
            break;
        case 2:
            hideIcons(4);
            activateShooter(1);
            if (anim) anim->play(kVuelveGolpe);
            // start() froze the fairy's animator at speed 0; this lets it run once the delay is
            // over.
            invoke(kHadaDelay, [this] { hadaMedalla(); });
            minimoAtaques = kTercerMinimo;
            break;
        case 1:
            if (anim) anim->play(kExplota);
            // Stops update, so no further spell or jump replaces the explosion animation.
            activaJefe = false;
            cooldownReal = 0;
            hideIcons(vidas.size());
            break;
        default:
            break;
    }
}

void spellaBossLogic::findPlayer() {
    if (!player) player = world().findFirst<PlayerMovement>();
}

void spellaBossLogic::activaBoss() {
    // A restart after desactivaBoss finds player already set and keeps the minimum that the hits
    // have raised.
    if (!player) {
        findPlayer();
        minimoAtaques = kPrimerMinimo;
    }
    activaJefe = true;
    cooldown = kPrimerCooldown;
    contadorAtaques = 0;
}

void spellaBossLogic::desactivaBoss() {
    activaJefe = false;
    // activaBoss does not reset the elapsed time, so without this a restart could cast before its
    // first second is over.
    cooldownReal = 0;
}

void spellaBossLogic::enSuelo() {
    spellaEnElSuelo = true;
}

void spellaBossLogic::noSuelo() {
    spellaEnElSuelo = false;
}

void spellaBossLogic::spellaInmortal() {
    inmortal = true;
}

void spellaBossLogic::pringao() {
    if (anim) anim->play(kVuelve);
}

void spellaBossLogic::ShakeCamera() {
    spella::shake(noise, shakeIntensity, shakeDuration);
}

void spellaBossLogic::daleParticulasConjuro() {
    if (partConjuro) partConjuro->play();
}

void spellaBossLogic::playClip(std::size_t index) {
    setpieces::playClip(audio.get(), clip, index);
}

void spellaBossLogic::playConjuro() {
    playClip(0);
}

void spellaBossLogic::playDePie() {
    playClip(1);
}

void spellaBossLogic::playSalto() {
    playClip(2);
}

void spellaBossLogic::playGolpeSuelo() {
    playClip(3);
}

void spellaBossLogic::playDano() {
    playClip(4);
}

void spellaBossLogic::playExplosion() {
    playClip(5);
}

void spellaBossLogic::activaDisparadores() {
    spella::setShooters(disparadores, true);
}

void spellaBossLogic::desactivaDisparadores() {
    spella::setShooters(disparadores, false);
}

void spellaBossLogic::hadaMedalla() {
    if (animHada) animHada->setSpeed(1);
}

void spellaBossLogic::noMasMenu() {
    spella::lockPause(world(), menuManagement, true);
}

void spellaBossLogic::bloqueoTocho() {
    findPlayer();
    spella::blockBeat(world(), saltoPlayer, player.get());
}

void spellaBossLogic::callaMusica() {
    // The manager may not have been found when the level started, so the lookup is repeated while
    // the reference is empty.
    if (!gameManagement) gameManagement = setpieces::findGameManager(world());
    spella::silenceMusic(gameManagement.get());
}

void spellaBossLogic::daleSonido() {
    if (!gameManagement) gameManagement = setpieces::findGameManager(world());
    spella::playMusic(gameManagement.get(), audioOriginal);
}

void spellaBossLogic::changePlayer() {
    findPlayer();
    // Moves the hero to the second phase's start point; without a hero the call does nothing.
    if (player) spella::robotGlider(world(), *player, custom, kSegundaFaseAt);
}

void spellaBossLogic::cambioFase() {
    // The new stage goes on before the old one goes off, so the two are not both off in between.
    if (fase2) fase2->setActive(true);
    if (fase1) fase1->setActive(false);
    if (spellaFase2) spellaFase2->setActive(true);
}

void spellaBossLogic::destruir() {
    world().destroy(&entity());
}

}  // namespace quimby
