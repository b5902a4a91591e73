/*
 * Runs the main menu as a set of pages of which one shows at a time, with dondeEstoy telling Back
 * which page it leaves. awake and start read the shared game manager to choose the opening page,
 * the camera's world and the first gamepad selection, and both stop early without one. After that,
 * button calls change pages and play animations, while update follows the world slider, watches
 * for a gamepad coming or going and polls the Back input. The slider leads and the camera follows:
 * numSlider holds the last world seen, and a difference sends the camera rig on. Levels start
 * through a delayed sequence that checks the scene exists before loading it.
 */
#include "menus/menuManager.h"

#include "core/gameMANAGEMENT.h"
#include "menus/VolumeSetting.h"
#include "menus/mainMenuAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"
#include "platform/ui/event_system.h"

namespace quimby {

namespace names = mainMenuAnimation;

QUIMBY_COMPONENT(menuManager, t) {
    t.executionOrder(menuManager::kExecutionOrder);
    QUIMBY_FIELDS(t, animatorSlider, menu, menuButton, botonesBackTo, Cancel, outro, sonidoMenu,
                  sonidoRaro, animTrans, camera3d);
    // gameManagement, options and eS are not listed, because awake looks them up again each time.
    QUIMBY_FIELDS(t, dondeEstoy, numSlider, suenoLuego, idiomaProvisional, mandoConectado);
    QUIMBY_OPS(t, LoadAMenu, whichWorld, slideTheMenu, sliderASuSitio, animBack, animRight,
               animLeft, animAForest, animAObservar, animationTransition, EmpezarNivel, pasaAIntro,
               changeCharacter, masIdioma, menosIdioma, queIdiomaVa, noNewSkin, GuardarPartida,
               CargarPartida, cambiarBotonPredefinido, CancelaUI, SoundButton, SoundButtonRaro,
               SoundButtonFull, Salir);
}

namespace {
// How much of its length the rig takes to settle on a world when the menu puts it there.
constexpr float kRigSnap = 0.01f;
}  // namespace

// ---------------------------------------------------------------------------------------
// Creation, start and the frame

void menuManager::awake() {
    // Without a manager the function returns before the Back action is enabled and dondeEstoy
    // keeps its default, the title page. The clock is set to normal speed before that check, so it
    // runs in either case.
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    options = world().findFirstByTypeName("optionsLogic");
    eS = platform::EventSystem::current(world());
    world().time().timeScale = 1;
    lockCursor(false);

    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) {
        platform::logLine("menuManager on '" + entity().name() + "': no game manager");
        return;
    }
    // Back from a level: that world's level list.
    if (gm->menuLoader >= 1 && gm->menuLoader <= 5) {
        // Page 0 is the title and page 1 the world selection, so the level lists of worlds 1 to 5
        // are pages 2 to 6: menuLoader 3 opens page 4. Other values of menuLoader leave the pages
        // as the scene has them.
        showOnly(gm->menuLoader + 1);
        if (gamepad()) selectButton(entry(menuButton, gm->menuLoader));
    }
    gm->actualizarStats();
    // The flag is used up here, so one request uncovers the screen once.
    if (gm->animVolver) {
        if (animTrans) animTrans->setTrigger(names::transition::kBack);
        gm->animVolver = false;
    }
    platform::InputSystem::of(world()).action(Cancel).enable();
    // showOnly above does not touch dondeEstoy. The page Back will leave comes from dondeAndo,
    // which has to agree with the page menuLoader opened.
    dondeEstoy = gm->dondeAndo;
}

void menuManager::start() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    gm->GuardarDatos();

    if (world().activeScene().buildIndex == kMenuScene) {
        platform::Entity* rig = world().findByName(names::rig::kEntity);
        platform::Animator* rigAnimator = rig ? rig->getComponent<platform::Animator>() : nullptr;
        if (rigAnimator && gm->menuLoader >= 1 && gm->menuLoader <= 5) {
            // The trigger table counts from 0: menuLoader 3 sends "vaDream".
            rigAnimator->setTrigger(names::rig::kTriggers[gm->menuLoader - 1]);
            // With numSlider already at 4, update sends no second trigger when it finds the slider
            // in "world4".
            if (gm->menuLoader == 4) numSlider = 4;
        }
    }
    // Runs after awake, so this choice replaces the button selected there. An index outside
    // menuButton leaves nothing selected.
    if (gm->menuLoader != 0 && gamepad()) selectButton(entry(menuButton, gm->botonVuelvo));
    if (outro) outro->setActive(gm->currentWatermelons > 24);

    // A gamepad found here only raises the flag; its absence does not lower it. mandoConectado
    // then takes the same value, so update reacts only to changes that come later.
    if (platform::InputSystem::of(world()).gamepadPresent()) gm->gamepadConnected = true;
    mandoConectado = gm->gamepadConnected;
    if (!mandoConectado) {
        if (eS) eS->clearSelection();
    } else if (gm->recienAbierto || gm->reiniciaMando) {
        selectButton(entry(menuButton, 0));
        gm->reiniciaMando = false;
    }

    // everythingCollected and reportCompleted use the manager without checking it, so they must
    // stay behind the null check at the top.
    if (everythingCollected()) reportCompleted("achFullCompletion", true);
}

void menuManager::update() {
    lockCursor(true);

    // The slider tells which world shows; the camera follows it there.
    if (dondeEstoy == kWorldPage && animatorSlider) {
        // Between two states no name matches and numSlider keeps its old world. With numSlider 2
        // and the slider in "world3", numSlider becomes 3 and the rig gets "vaDream" once; the
        // next frame finds them equal and sends nothing.
        for (int world = 1; world <= kWorlds; ++world) {
            if (!animatorSlider->isInState(names::slider::kWorlds[world - 1])) continue;
            if (numSlider != world) {
                numSlider = world;
                cameraToWorld(world, false);
            }
            break;
        }
    }

    if (gameMANAGEMENT* gm = gameManagement.get()) {
        // mandoConectado is the manager's flag as last handled here, so each change is acted on
        // once. Losing the gamepad only clears the selection; gaining one reloads the scene.
        if (!gm->gamepadConnected && mandoConectado) {
            mandoConectado = false;
            if (eS) eS->clearSelection();
        } else if (gm->gamepadConnected && !mandoConectado) {
            // The menu starts again without a return page, and selects its first button.
            mandoConectado = true;
            // These fields outlive the reload in the manager. Left as they were, awake would open
            // a level list again and start would select its return button. reiniciaMando is needed
            // because onDisable clears recienAbierto, the other way to the first button.
            gm->dondeAndo = 0;
            gm->botonVuelvo = 0;
            gm->menuLoader = 0;
            gm->reiniciaMando = true;
            world().loadScene(kMenuScene);
        }
    }

    Cancela();
}

void menuManager::onDisable() {
    // Limits the selection of the first button on opening to the first time the menu runs.
    if (gameManagement) gameManagement->recienAbierto = false;
}

void menuManager::onDestroy() {
    // Undoes the enable in awake. Both lookups may find nothing, so each result is tested before
    // use.
    if (platform::InputSystem* input = platform::InputSystem::find(world()))
        if (platform::InputAction* action = input->findAction(Cancel)) action->disable();
}

// ---------------------------------------------------------------------------------------
// Pages and Back

void menuManager::LoadAMenu(int numMenu) {
    // A number outside the list hides all the pages, yet dondeEstoy still takes it.
    showOnly(numMenu);
    dondeEstoy = numMenu;
    lockCursor(false);
}

void menuManager::Cancela() {
    if (platform::InputSystem::of(world()).action(Cancel).wasPerformedThisFrame())
        back(BackFrom::Input);
}

void menuManager::CancelaUI() {
    back(BackFrom::Button);
}

// Hides everything, then lets the page being left decide where to go, which button to select and
// what to animate. On the title page it does nothing, not even a sound.
void menuManager::back(BackFrom from) {
    if (dondeEstoy == kTitlePage) return;
    showOnly(-1);
    const int page = dondeEstoy;
    switch (page) {
        case kWorldPage:
            // Must come before toTitlePage, because animBack reads dondeEstoy to tell which page
            // is being left. It also selects a world button, which the selection two lines below
            // replaces.
            animBack();
            toTitlePage();
            selectIfPad(botonesBackTo, 0);
            break;
        case kOptionsPage:
            selectIfPad(botonesBackTo, 7);
            // The options component is reached by type and operation name, so this code needs no
            // header for it. Only when the scene has none does the menu put the kept values back
            // itself.
            if (options) {
                if (const platform::TypeInfo* info =
                        platform::ComponentRegistry::instance().find("optionsLogic"))
                    if (const platform::OperationInfo* op = info->operation("noAplicaste"))
                        op->call(*options, {});
            } else {
                undoOptions();
            }
            toTitlePage();
            break;
        case kTitleSidePage:
            toTitlePage();
            selectIfPad(botonesBackTo, 8);
            break;
        case kObservePage:
            // With dondeEstoy still on this page, animBack plays the observe state and leaves the
            // slider and rig alone.
            animBack();
            toTitlePage();
            selectIfPad(botonesBackTo, 9);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            // The world is the page less one: from page 4 the slider plays "world3" and entry 3 of
            // botonesBackTo is selected.
            toWorldPage();
            playSlider(page - 1);
            selectIfPad(botonesBackTo, page - 1);
            break;
        case kWorldSidePage:
            toWorldPage();
            // A numSlider of 0 counts as world 1; with 6 the slider is not told to play anything.
            if (numSlider >= 0 && numSlider <= 5) playSlider(numSlider < 1 ? 1 : numSlider);
            // Both ways select only with a gamepad. The difference is that selectButton raises the
            // manager's selectedButton even without one, while selectIfPad then leaves it alone.
            if (from == BackFrom::Input)
                selectButton(entry(botonesBackTo, 12));
            else
                selectIfPad(botonesBackTo, 12);
            break;
        case kWorld6Page:
            toWorldPage();
            playSlider(6);
            if (from == BackFrom::Input)
                selectButton(entry(botonesBackTo, 11));
            else
                selectIfPad(botonesBackTo, 11);
            break;
        default:
            break;
    }
}

void menuManager::toTitlePage() {
    dondeEstoy = kTitlePage;
    LoadAMenu(kTitlePage);
    SoundButton();
}

void menuManager::toWorldPage() {
    LoadAMenu(kWorldPage);
    SoundButton();
}

// ---------------------------------------------------------------------------------------
// The slider and the cameras

void menuManager::whichWorld(const std::string& World) {
    if (animatorSlider) animatorSlider->play(World);
}

void menuManager::slideTheMenu(bool derecha) {
    // Only asks for the move. numSlider changes later, when update finds the slider in its new
    // state.
    if (animatorSlider)
        animatorSlider->setTrigger(derecha ? names::slider::kRight : names::slider::kLeft);
}

void menuManager::sliderASuSitio() {
    // World 6 is left where it is. Anything below 2 counts as world 1: the slider plays "world1",
    // the rig snaps to "anim_Forest" and entry 1 of botonesBackTo is selected. numSlider itself is
    // not changed.
    if (numSlider > 5) return;
    const int world = numSlider >= 2 ? numSlider : 1;
    playSlider(world);
    cameraToWorld(world, true);
    selectIfPad(botonesBackTo, world);
}

// What follows the trigger depends on dondeEstoy, so callers that also change the page must call
// this first.
void menuManager::animBack() {
    if (camera3d) camera3d->setTrigger(names::camera::kBack);
    if (dondeEstoy == kTitlePage && camera3d) camera3d->play(names::camera::kIdleState);
    if (dondeEstoy == kObservePage) {
        if (camera3d) camera3d->play(names::camera::kObserveState);
        return;
    }
    // For world 6 the camera gets its trigger, but the slider, the rig and the selection stay as
    // they are.
    if (numSlider < 1 || numSlider > 5) return;
    playSlider(numSlider);
    cameraToWorld(numSlider, true);
    selectIfPad(botonesBackTo, numSlider);
}

void menuManager::animRight() {
    if (camera3d) camera3d->setTrigger(names::camera::kRight);
}

void menuManager::animLeft() {
    if (camera3d) camera3d->setTrigger(names::camera::kLeft);
}

void menuManager::animAForest() {
    if (camera3d) camera3d->setTrigger(names::camera::kForest);
}

void menuManager::animAObservar() {
    if (camera3d) camera3d->setTrigger(names::camera::kObserve);
}

void menuManager::animationTransition() {
    if (animTrans) animTrans->setTrigger(names::transition::kCover);
}

void menuManager::playSlider(int world) {
    if (animatorSlider && world >= 1 && world <= kWorlds)
        animatorSlider->play(names::slider::kWorlds[world - 1]);
}

// A snap puts the rig on the world at once; otherwise its own transition flies it there.
void menuManager::cameraToWorld(int world, bool snap) {
    // The parameter hides the inherited world(), hence this->. The rig is looked up by name at
    // each call, and a missing rig or animator makes the call do nothing.
    platform::Entity* rig = this->world().findByName(names::rig::kEntity);
    platform::Animator* a = rig ? rig->getComponent<platform::Animator>() : nullptr;
    if (!a || world < 1 || world > kWorlds) return;
    if (snap)
        a->crossFade(names::rig::kStates[world - 1], kRigSnap);
    else
        a->setTrigger(names::rig::kTriggers[world - 1]);
}

// ---------------------------------------------------------------------------------------
// Levels, the intro, skins and languages

void menuManager::EmpezarNivel(const std::string& NombreNivel) {
    startSequence(startLevel(NombreNivel));
}

// The name is taken by value because the sequence goes on after its caller has returned; a
// reference could point to a string that no longer exists.
platform::Sequence menuManager::startLevel(std::string scene) {
    // Counts real time, so the game's time scale cannot stretch the wait.
    co_await platform::waitRealtime(kLevelWait);
    lockCursor(false);
    // A button may name a level the game does not hold yet: the menu stays.
    if (!world().hasContent() || world().content().buildIndexOf(scene) < 0) {
        platform::logLine("menuManager: the build table has no scene '" + scene + "'");
        co_return;
    }
    world().loadScene(scene);
}

void menuManager::pasaAIntro() {
    SoundButton();
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    // An empty list counts as the first level not done.
    const bool firstLevelDone = !gm->watermelon.empty() && gm->watermelon[0];
    if (!firstLevelDone && gm->activaIntro) {
        // Checked before the transition starts, since startLevel would find the scene missing only
        // after the screen had been told to cover.
        if (world().hasContent() && world().content().buildIndexOf(kIntroScene) >= 0) {
            animationTransition();
            EmpezarNivel(kIntroScene);
            // Another call during the wait before loading therefore opens the level list and does
            // not start the intro twice.
            gm->activaIntro = false;
            return;
        }
        platform::logLine(std::string("menuManager: no intro scene '") + kIntroScene +
                          "' in the build table; opening world 1");
    }
    // Page 2 is the level list of world 1.
    LoadAMenu(2);
    selectIfPad(menuButton, 1);
}

void menuManager::changeCharacter(int numCharacter) {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    gm->characterNumber = numCharacter;
    gm->GuardarDatos();
    if (numCharacter != 0) reportCompleted("achNewOutfit", false);
}

void menuManager::masIdioma() {
    if (!gameManagement) return;
    auto& idioma = gameManagement->idioma;
    // Wraps at the end: 4 goes to 5, and 5 or more goes to 0. menosIdioma mirrors it, with 0 or
    // less going to 5.
    idioma = idioma >= kLanguages - 1 ? 0 : idioma + 1;
}

void menuManager::menosIdioma() {
    if (!gameManagement) return;
    auto& idioma = gameManagement->idioma;
    idioma = idioma <= 0 ? kLanguages - 1 : idioma - 1;
}

// Keeps the language and both volumes for undoOptions, so it has to run before the player changes
// them.
void menuManager::queIdiomaVa() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    idiomaProvisional = gm->idioma;
    musicKept_ = gm->music;
    soundKept_ = gm->volumen;
    optionsKept_ = true;
}

void menuManager::undoOptions() {
    gameMANAGEMENT* gm = gameManagement.get();
    // Without a snapshot the kept members still hold their defaults, and restoring them would
    // overwrite the real settings with language 0 and both volumes at 1.
    if (!gm || !optionsKept_) return;
    gm->idioma = idiomaProvisional;
    VolumeSetting::apply(*gm, true, musicKept_);
    VolumeSetting::apply(*gm, false, soundKept_);
}

void menuManager::noNewSkin() {
    if (gameManagement) gameManagement->novedadSkin = false;
}

void menuManager::GuardarPartida() {
    if (gameManagement) gameManagement->GuardarDatos();
}

void menuManager::CargarPartida() {
    if (gameManagement) gameManagement->CargarDatos();
}

// ---------------------------------------------------------------------------------------
// Selection, sounds, quitting

void menuManager::cambiarBotonPredefinido(const std::string& objeto) {
    platform::Entity* target = world().findByName(objeto);
    // An unknown name leaves the present selection alone, whereas a null entity given to
    // selectButton clears it.
    if (!target) {
        platform::logLine("menuManager: cambiarBotonPredefinido: no active entity named '" +
                          objeto + "'");
        return;
    }
    selectButton(target);
}

void menuManager::selectButton(platform::Entity* objeto) {
    // Set before the gamepad test, so it records the request even when nothing gets selected.
    if (gameManagement) gameManagement->selectedButton = true;
    if (!gamepad() || !eS) return;
    eS->clearSelection();
    if (objeto) eS->setSelected(objeto);
}

void menuManager::selectIfPad(const std::vector<platform::Ref<platform::Entity>>& list, int index) {
    if (gamepad()) selectButton(entry(list, index));
}

platform::Entity* menuManager::entry(const std::vector<platform::Ref<platform::Entity>>& list,
                                     int index) const {
    // Out of range gives null, which callers rely on: showOnly(-1) hides all the pages this way.
    // The sign is tested first because a negative index must not reach the unsigned cast.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

void menuManager::SoundButton() {
    if (sonidoMenu) sonidoMenu->play();
}

void menuManager::SoundButtonRaro() {
    if (sonidoRaro) sonidoRaro->play();
}

// The first call comes from the selection the menu makes itself as it opens: no sound then.
void menuManager::SoundButtonFull() {
    if (suenoLuego == 0) {
        suenoLuego = 1;
        return;
    }
    SoundButton();
}

void menuManager::Salir() {
    platform::application().quit();
}

void menuManager::showOnly(int page) {
    // All pages go off before one goes on, so a page that is already showing is switched off and
    // on again.
    for (auto& p : menu)
        if (p) p->setActive(false);
    if (platform::Entity* shown = entry(menu, page)) shown->setActive(true);
}

// ---------------------------------------------------------------------------------------
// Achievements and devices

bool menuManager::everythingCollected() const {
    const gameMANAGEMENT& gm = *gameManagement;
    // The size test guards the three reads below. All the conditions must hold together: 25 of
    // each collectable with 4 totems is still false.
    if (gm.cosasRaras.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!gm.cosasRaras[i]) return false;
    return gm.currentWatermelons >= 25 && gm.currentMedals >= 25 && gm.currentGems >= 25 &&
           gm.currentTotems >= 5;
}

void menuManager::reportCompleted(const char* setting, bool needsSignIn) {
    gameMANAGEMENT& gm = *gameManagement;
    // Without needsSignIn the report is tried whether or not the player is connected. A missing
    // service or an empty id skips the report.
    if (!needsSignIn || gm.estoyConectado) {
        if (platform::GamesService* service = platform::gamesService(world())) {
            const std::string& id = service->achievementId(setting);
            if (!id.empty()) service->reportProgress(id, 100.0);
        }
    }
    // Runs whether or not a report was sent.
    gm.sumaPlatino();
}

bool menuManager::gamepad() const {
    // A missing manager counts as no gamepad, so the menu then makes no selections.
    return gameManagement && gameManagement->gamepadConnected;
}

// The pointer stays in the window; it hides only while a gamepad or the keys drive the menu,
// so that a mouse can still be used on a desktop.
void menuManager::lockCursor(bool hide) {
    platform::Application& app = platform::application();
    app.cursorLocked = true;
    // With hide false the visibility stays as it was; the pointer is not shown again. With hide
    // true it is recomputed, so update brings it back in the first frame after the gamepad flag
    // drops.
    if (hide) app.cursorVisible = !gamepad();
}

}  // namespace quimby
