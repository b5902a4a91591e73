/*
 * Runs the in-level pause menu, the result screen and the ways out of a level. update reads the
 * Start and Return actions and goes to openMenu or closeMenu, while pausarJuego and VolverJuego do
 * the same work for callers other than those two actions. Three pieces of state decide what is
 * allowed: pausado, results and the re-arm timer recargaMenu, which must rest at kArmed before the
 * menu opens. Opening stops game time, so the waits before a reload, a scene change or the result
 * tally run in real time. Pages are hidden by a delayed call, which a new opening must cancel.
 */
#include "menus/gameMenuManagement.h"

#include "core/gameMANAGEMENT.h"
#include "menus/menuAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_codec.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_rect.h"
#include "player/PlayerMovement.h"
#include "progression/Watermelon.h"
#include "progression/resultMenu.h"
#include "progression/totemLogic.h"

namespace quimby {

namespace names = menuAnimation;

QUIMBY_COMPONENT(gameMenuManagement, t) {
    QUIMBY_FIELDS(t, gameMenu, pausa, animTrans, animTransExtra, StartInput, ReturnInput, resume,
                  firstSelected, tiempos, clip, sonidoMenu, animMenu, eventSystem, resultados,
                  animResultados, resultadosMelones, botonPredefinidoResultado);
    QUIMBY_FIELDS(t, player, pausado, vuelveAStart, recargaMenu, audioOriginal, results,
                  bloqueoBOSS, mando, animMuerte);
    QUIMBY_OPS(t, pausarJuego, VolverJuego, restartTheLevel, reinicioRetraso, VolverMenu,
               cargarMenu, LoadAMenuInGame, cambiarBotonPredefinido, SoundGameButton, vuelveStart,
               cierraMenu, animacionCierra, despiertaResultados, recargarNivel);
}

// ---------------------------------------------------------------------------------------
// Creation and the frame

void gameMenuManagement::awake() {
    // The shared instance comes first; a search of the world is the fallback. Both can fail, so
    // the code below tests this reference before using it.
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    watermelon = world().findFirst<Watermelon>();
    totemLog = world().findFirst<totemLogic>();
    player = world().findWithTag("Player");
    menuResultado = world().findFirst<resultMenu>();
    // A menu that comes in a template cannot name the level's event system.
    if (!eventSystem) eventSystem = platform::EventSystem::current(world());

    // The result screen's animations wait for the results.
    if (animResultados) animResultados->setSpeed(0);
    if (resultadosMelones) resultadosMelones->setSpeed(0);

    platform::InputSystem& input = platform::InputSystem::of(world());
    // StartInput stands for both: if it is already enabled, ReturnInput is left as it is.
    // onDestroy disables the two together.
    if (!input.action(StartInput).enabled()) {
        input.action(StartInput).enable();
        input.action(ReturnInput).enable();
    }

    showPages(-1);

    // A level finished before shows its times, and the pause button moves down below them.
    bool finishedBefore = false;
    if (watermelon && gameManagement) {
        const auto& done = gameManagement->watermelon;
        const int level = watermelon->numNivel;
        // The saved list can be shorter than the level number, so the range is checked before the
        // lookup; a level outside it counts as not finished.
        finishedBefore = level >= 0 && static_cast<std::size_t>(level) < done.size() && done[level];
        if (tiempos) tiempos->setActive(finishedBefore);
    }

    recargaMenu = kRearmStart;
    // Read once, before any pause lowers the music. restoreMusic writes this value back, so
    // reading it again while paused would make the lowered volume permanent.
    audioOriginal = gameManagement ? static_cast<float>(gameManagement->music) : 1.0f;
    placePausa(finishedBefore ? kPausaConTiempos : kPausaSinTiempos);
}

void gameMenuManagement::update() {
    rearm();
    followGamepad();
    // The hero may not exist yet at awake, so the search repeats each frame until it succeeds.
    // Until then playerAlive is false and the menu cannot open.
    if (!pMovement) {
        pMovement = world().findFirst<PlayerMovement>();
        if (pMovement && !player) player = &pMovement->entity();
    }

    platform::InputSystem& input = platform::InputSystem::of(world());
    const platform::InputAction& start = input.action(StartInput);
    const platform::InputAction& back = input.action(ReturnInput);
    if (start.wasPerformedThisFrame() && !pausado && playerAlive() && recargaMenu == kArmed &&
        !results && !bloqueoBOSS) {
        inputPause();
        // Returning here keeps the press that opened the menu from being looked at again as a
        // press to close it.
        return;
    }
    if (start.wasReleasedThisFrame()) {
        // openMenu clears this flag and letting go of Start sets it, so closing needs a fresh
        // press. Return waits for the flag as well.
        vuelveAStart = true;
    } else if ((start.wasPerformedThisFrame() || back.wasPerformedThisFrame()) && pausado &&
               vuelveAStart && !results && !bloqueoBOSS) {
        inputResume();
    }
}

void gameMenuManagement::onDestroy() {
    if (platform::InputSystem* input = platform::InputSystem::find(world())) {
        if (platform::InputAction* a = input->findAction(StartInput)) a->disable();
        if (platform::InputAction* a = input->findAction(ReturnInput)) a->disable();
    }
}

// The timer counts play time only, so it stands still while the menu or the results show.
// Once past the re-arm point it rests at kArmed. (A sum that lands exactly on the re-arm point
// goes on growing in the next frame: at 30 frames a second it would otherwise stop there and
// the menu could never open again.)
void gameMenuManagement::rearm() {
    if (recargaMenu == kArmed) return;
    recargaMenu += static_cast<float>(world().time().deltaTime());
    if (recargaMenu > kRearmAfter) recargaMenu = kArmed;
}

void gameMenuManagement::followGamepad() {
    const bool pad = gamepadConnected();
    // Acts only when the connection changes, using mando as the last known state. Setting the
    // button every frame would undo the showing and hiding done by pausing and resuming.
    if (pad && !mando) {
        if (pausa) pausa->setActive(false);
        mando = true;
    } else if (!pad && mando) {
        if (pausa) pausa->setActive(true);
        mando = false;
    }
}

// ---------------------------------------------------------------------------------------
// Pause and resume

void gameMenuManagement::openMenu(bool selectResume) {
    // A close still pending from the last resume must not take the pages away again.
    if (closePending_) {
        cancelInvoke(closeCall_);
        closePending_ = false;
    }
    // Set before the selection is cleared and made again below, so the event system already has
    // this menu's default rather than the result screen's.
    if (eventSystem) eventSystem->firstSelected = firstSelected;
    playClip(1);
    if (gameManagement) gameManagement->selectedButton = true;
    world().time().timeScale = 0;
    // Only the hero's three actions stop. Start and Return stay enabled, since update needs them
    // to close the menu.
    setPlayerActions(false);
    pausado = true;
    showPages(0);
    if (animMenu) animMenu->setTrigger(names::pauseMenu::kIn);
    platform::application().cursorLocked = true;
    clearSelection();
    // The old selection is dropped either way. pausarJuego asks for the resume button only with a
    // gamepad connected; opening through Start asks for it every time.
    if (selectResume) select(resume.get());
    if (gameManagement) {
        // Music at 0 stays at 0; writing kPausedMusic over it would make a muted game audible
        // during the pause.
        if (gameManagement->music != 0) gameManagement->music = kPausedMusic;
        setMusic(gameManagement->music);
    }
    vuelveAStart = false;
}

void gameMenuManagement::closeMenu() {
    clearSelection();
    // Restarts the re-arm count, so the menu cannot be opened again until play time has carried it
    // past kRearmAfter.
    recargaMenu = 0;
    setPlayerActions(true);
    if (pMovement) pMovement->vuelvoPorBoton = false;
    playClip(2);
    world().time().timeScale = 1;
    pausado = false;
    if (animMenu) animMenu->setTrigger(names::pauseMenu::kOut);
    // The pages stay up for kCloseDelay after the closing trigger; hiding them at once would cut
    // its animation off.
    scheduleClose();
    platform::application().cursorLocked = true;
    restoreMusic();
}

void gameMenuManagement::inputPause() {
    openMenu(true);
}

void gameMenuManagement::inputResume() {
    closeMenu();
}

// One call both opens and closes. The opening branch returns, so a single call cannot do both, and
// the closing branch still needs vuelveAStart. If neither set of conditions holds, for instance
// while the results show, nothing happens.
void gameMenuManagement::pausarJuego() {
    if (!pausado && playerAlive() && recargaMenu == kArmed && !results && !bloqueoBOSS) {
        openMenu(gamepadConnected());
        if (pMovement && pMovement->pocketCanvas) pMovement->pocketCanvas->setActive(false);
        if (pausa) pausa->setActive(false);
        return;
    }
    if (pausado && vuelveAStart && !results && !bloqueoBOSS) {
        closeMenu();
        if (pMovement) {
            PlayerMovement& hero = *pMovement;
            if (hero.pocketCanvas) hero.pocketCanvas->setActive(true);
            // Y comes back for a robotizado hero who is not planeando, or for any hero who is
            // dialogando. Robotizado and planeando together, without dialogue, leave it hidden.
            if (hero.botonY)
                hero.botonY->entity().setActive((hero.robotizado && !hero.planeando) ||
                                                hero.dialogando);
            if (hero.botonX && hero.planeando) hero.botonX->entity().setActive(false);
        }
        if (pausa) pausa->setActive(true);
    }
}

void gameMenuManagement::VolverJuego() {
    // Also accepted from the result screen, and without waiting for vuelveAStart, which the toggle
    // in pausarJuego requires.
    if (!pausado && !results) return;
    clearSelection();
    pausado = false;
    setPlayerActions(true);
    playClip(2);
    if (animMenu) animMenu->setTrigger(names::pauseMenu::kOut);
    // The dash held to press the button must not fire as play goes on.
    if (pMovement) pMovement->vuelvoPorBoton = true;
    world().time().timeScale = 1;
    recargaMenu = 0;
    restoreMusic();
    scheduleClose();
    platform::application().cursorLocked = true;
    if (!gamepadConnected() && pausa) pausa->setActive(true);
}

// A menu opened without Start has no release of that button to wait for; this sets the flag
// directly.
void gameMenuManagement::vuelveStart() {
    vuelveAStart = true;
}

void gameMenuManagement::cierraMenu() {
    // Cleared first because the delayed call has now run: openMenu and scheduleClose must not try
    // to cancel it afterwards.
    closePending_ = false;
    showPages(-1);
}

void gameMenuManagement::LoadAMenuInGame(int numMenu) {
    // Page changes count only while paused, so a late call cannot bring a page up over running
    // play. A number without a page leaves none showing.
    if (!pausado) return;
    showPages(numMenu);
}

void gameMenuManagement::cambiarBotonPredefinido(const std::string& objeto) {
    if (gameManagement) gameManagement->selectedButton = true;
    // Cleared before the search, so a name that is not found leaves nothing selected.
    clearSelection();
    platform::Entity* target = world().findByName(objeto);
    if (!target) {
        platform::logLine("gameMenuManagement: cambiarBotonPredefinido: no active entity named '" +
                          objeto + "'");
        return;
    }
    select(target);
}

void gameMenuManagement::SoundGameButton() {
    if (pausado) playClip(0);
}

// ---------------------------------------------------------------------------------------
// Leaving the level

void gameMenuManagement::restartTheLevel() {
    if (!pausado) return;
    // Cleared at once, so a second press during the wait stops at the test above and does not
    // start another reload.
    pausado = false;
    world().time().timeScale = 0;
    clearSelection();
    if (animTrans) animTrans->setTrigger(names::transition::kStart);
    startSequence(llamaReinicio());
    recargaMenu = kLeaving;
    restoreMusic();
}

void gameMenuManagement::reinicioRetraso() {
    // The same delayed reload without the pause test, the transition or the change of time scale.
    startSequence(llamaReinicio());
}

platform::Sequence gameMenuManagement::llamaReinicio() {
    // A wait in game time would never end here, because restartTheLevel has set the time scale to
    // 0.
    co_await platform::waitRealtime(kRestartWait);
    recargarNivel();
}

void gameMenuManagement::recargarNivel() {
    world().reloadActiveScene();
    // The skin news of this run's results are not carried into the replay.
    if (gameMANAGEMENT* gm = gameManagement.get()) {
        if (gm->revisaSkinSandias || gm->revisaSkinMedallas || gm->revisaSkinTotems ||
            gm->revisaSkinTiempo) {
            gm->revisaSkinSandias = false;
            gm->revisaSkinMedallas = false;
            gm->revisaSkinTotems = false;
            gm->revisaSkinTiempo = false;
        }
    }
    if (pausa) pausa->setActive(false);
}

void gameMenuManagement::VolverMenu(int menuNumber) {
    // Allowed from the pause menu and from the result screen, but not during play.
    if (!pausado && !results) return;
    clearSelection();
    recargaMenu = kLeaving;
    pausado = false;
    gameMANAGEMENT* gm = gameManagement.get();
    if (gm) {
        gm->selectedButton = true;
        gm->muertes = 0;
    }

    playClip(2);
    if (animMenu) animMenu->setTrigger(names::pauseMenu::kOut);
    scheduleClose();

    // Looked up again by tag, because the hero may have been replaced since awake; the entity
    // found is switched off for the wait.
    player = world().findWithTag("Player");
    if (player) player->setActive(false);

    restoreMusic();
    world().time().timeScale = 0;
    // The menu number and the flags are left in the game manager, so they are in place before the
    // scene is loaded.
    if (gm) gm->menuLoader = menuNumber;

    // The extra transition replaces the ordinary one when the content gives it; the two do not run
    // together.
    if (platform::Animator* transition = animTransExtra ? animTransExtra.get() : animTrans.get())
        transition->setTrigger(names::transition::kStart);
    if (gm) gm->animVolver = true;

    startSequence(EsperarEnTiempoReal(kMenuWait));
    // May come after the sequence is started, since that waits kMenuWait before it loads the menu.
    dondeAndoFromLevel();
}

void gameMenuManagement::cargarMenu() {
    startSequence(EsperarEnTiempoReal(kMenuWait));
}

platform::Sequence gameMenuManagement::EsperarEnTiempoReal(double seconds) {
    co_await platform::waitRealtime(seconds);
    world().loadScene(kMainMenuScene);
}

// Five levels share a page and the first world's page is 2: levels 0 to 4 give 2, level 12 gives 4
// and level 24 gives 6. A number outside 0 to 24 returns the caller's own value.
int gameMenuManagement::paginaMundo(int numNivel, int unchanged) {
    if (numNivel < 0 || numNivel > 24) return unchanged;
    return 2 + numNivel / 5;
}

void gameMenuManagement::dondeAndoFromLevel() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    // The first source that exists decides. A watermelon whose level is out of range keeps the old
    // page, and the totem is not asked instead.
    if (watermelon) {
        gm->dondeAndo = paginaMundo(watermelon->numNivel, gm->dondeAndo);
    } else if (totemLog) {
        const int totem = totemLog->numTotem;
        // Totem 3 gives page 5, the same page paginaMundo gives for levels 15 to 19.
        if (totem >= 0 && totem <= 4) gm->dondeAndo = totem + 2;
    } else if (world().activeScene().buildIndex == kTotemLevelScene) {
        gm->dondeAndo = 2;
    }
}

void gameMenuManagement::animacionCierra() {
    platform::Entity* cover = world().findWithTag("transMuerte");
    // Looked up at each call, and left null when no entity has the tag or it has no animator. This
    // only starts the cover; the reload is a separate call.
    animMuerte = cover ? cover->getComponent<platform::Animator>() : nullptr;
    clearSelection();
    if (animMuerte) animMuerte->setTrigger(names::transition::kStart);
}

// ---------------------------------------------------------------------------------------
// The result screen

void gameMenuManagement::despiertaResultados() {
    // Set first: from here on neither Start nor pausarJuego can open the pause menu over the
    // results.
    results = true;
    if (resultados) resultados->setActive(true);
    if (pausa) pausa->setActive(false);

    startSequence(llamaResultado());

    // Releases the animations that awake froze at speed 0.
    if (animResultados) animResultados->setSpeed(1);
    if (resultadosMelones) resultadosMelones->setSpeed(1);

    if (eventSystem) eventSystem->firstSelected = botonPredefinidoResultado;
    clearSelection();

    startSequence(ponBoton());

    playClip(1);
    if (gameManagement) gameManagement->selectedButton = true;
    // Both sequences started above wait in real time, so stopping the game does not hold them up.
    world().time().timeScale = 0;
    setPlayerActions(false);
}

platform::Sequence gameMenuManagement::llamaResultado() {
    co_await platform::waitRealtime(kTallyWait);
    if (menuResultado) menuResultado->revisaTodo();
}

platform::Sequence gameMenuManagement::ponBoton() {
    co_await platform::waitRealtime(kButtonWait);
    // Asked after the wait, not before it, so a gamepad connected in the meantime still gets its
    // button selected.
    if (gamepadConnected()) select(botonPredefinidoResultado.get());
}

// ---------------------------------------------------------------------------------------
// Helpers

void gameMenuManagement::showPages(int page) {
    for (auto& p : gameMenu)
        if (p) p->setActive(false);
    // Every page is already off, so -1 or a number past the end means that none shows. The sign is
    // tested before the cast, which would turn -1 into a huge index.
    if (page >= 0 && static_cast<std::size_t>(page) < gameMenu.size() && gameMenu[page])
        gameMenu[page]->setActive(true);
}

void gameMenuManagement::setPlayerActions(bool enabled) {
    platform::InputSystem& input = platform::InputSystem::of(world());
    // The hero names his actions; before he is known they have their usual names.
    const PlayerMovement* hero = pMovement.get();
    for (const std::string& name :
         {hero ? hero->Moverse : std::string("Moverse"), hero ? hero->Vuela : std::string("Vuela"),
          hero ? hero->Impulsito : std::string("Impulsito")}) {
        platform::InputAction& action = input.action(name);
        if (enabled)
            action.enable();
        else
            action.disable();
    }
}

void gameMenuManagement::setMusic(float volume) {
    if (!gameManagement) return;
    if (platform::AudioSource* music = gameManagement->audioGame.get()) music->volume = volume;
}

void gameMenuManagement::restoreMusic() {
    if (!gameManagement) return;
    gameManagement->music = audioOriginal;
    setMusic(audioOriginal);
}

void gameMenuManagement::playClip(std::size_t index) {
    // Index 0 is the button sound, 1 opens the menu or the results and 2 closes. A shorter list or
    // an empty entry is silent.
    if (!sonidoMenu || index >= clip.size() || !clip[index]) return;
    sonidoMenu->playOneShot(clip[index]);
}

void gameMenuManagement::scheduleClose() {
    // At most one close is pending: a second request replaces the first and the delay starts
    // again.
    if (closePending_) cancelInvoke(closeCall_);
    closeCall_ = invoke(kCloseDelay, [this] { cierraMenu(); });
    closePending_ = true;
}

void gameMenuManagement::clearSelection() {
    if (eventSystem) eventSystem->clearSelection();
}

void gameMenuManagement::select(platform::Entity* entity) {
    if (eventSystem && entity) eventSystem->setSelected(entity);
}

bool gameMenuManagement::gamepadConnected() const {
    // Without a game manager this answers no, so the pause button stays and no button is selected
    // for a pad.
    return gameManagement && gameManagement->gamepadConnected;
}

bool gameMenuManagement::playerAlive() const {
    return pMovement && pMovement->EstaVivo;
}

void gameMenuManagement::placePausa(platform::Vec2 at) {
    if (!pausa) return;
    // An interface element is placed relative to its anchor; an entity without a UiRect takes the
    // same numbers as its local position.
    if (auto* rect = pausa->getComponent<platform::UiRect>())
        rect->anchoredPosition = at;
    else
        pausa->setLocalPosition(at);
}

}  // namespace quimby
