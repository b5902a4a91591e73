/*
 * Runs both ends of a tutorial prompt from one component class. A detector's trigger finds the
 * panel and overwrites its four request flags; the panel's update, or its own trigger, turns one
 * request at a time into an animator trigger and marks it as shown. The quita operations withdraw
 * a request but leave its shown flag set, so walking into the same detector again brings nothing
 * back. Each frame the panel also picks a device and displays the control that belongs to
 * avisoActual.
 */
#include "text/tutorialManager.h"

#include <cctype>

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/entity.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/device_names.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/progressSlots.h"

namespace quimby {

namespace {
constexpr const char* kUnknownKind = "Tipo no reconocido.";

// A pad button as printed on the pad: single letters in capitals ("x" -> "X").
std::string padLabel(std::string name) {
    // toupper is undefined for negative values, so the character goes through unsigned char first.
    // Longer names pass through unchanged.
    if (name.size() == 1)
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
}  // namespace

QUIMBY_COMPONENT(tutorialManager, t) {
    QUIMBY_FIELDS(t, numeroNivel, itemType, dash, glide, interact, robotiza, dashee, glidee,
                  interactue, manager, anim, audio, gManager);
    QUIMBY_FIELDS(t, controlTeclado, controlMando, controlTactil, textoTeclado, textoMando,
                  imagenTactil, acciones, spritesTactiles, avisoActual, dispositivo);
    QUIMBY_OPS(t, quitaDash, quitaGlide, quitaInteract, playAudio);
}

// A value outside the enum, say 7, also drops out of the switch: it is then neither detector nor
// panel, and the callers log kUnknownKind.
bool tutorialManager::isDetector() const {
    switch (itemType) {
        case ItemType::dashDetector:
        case ItemType::glideDetector:
        case ItemType::interactDetector:
        case ItemType::dashRobotizado:
            return true;
        case ItemType::UI:
            break;
    }
    return false;
}

bool tutorialManager::levelLearnt() const {
    // With no game manager the level counts as not learnt, so the prompts still show.
    return gManager && progress::held(gManager->watermelon, numeroNivel);
}

void tutorialManager::awake() {
    gManager = gameMANAGEMENT::Instancia;
    if (!gManager) gManager = world().findFirst<gameMANAGEMENT>(true);
    if (isPanel()) {
        anim = getComponent<platform::Animator>();
        audio = getComponent<platform::AudioSource>();
    } else if (!isDetector()) {
        platform::logLine(kUnknownKind);
    }
}

void tutorialManager::update() {
    if (levelLearnt()) return;
    if (isPanel()) {
        // The order matters: showNext sets avisoActual and followDevice sets dispositivo, and
        // showControl reads both, so a new prompt has its control in the same frame.
        showNext();
        followDevice();
        showControl();
    } else if (isDetector()) {
        if (!manager || !manager->isPanel()) findPanel(false);
    } else {
        platform::logLine(kUnknownKind);
    }
}

void tutorialManager::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    if (isDetector()) {
        // The manager and the panel are found first, even in a level already learnt.
        gManager = gameMANAGEMENT::Instancia;
        if (!gManager) gManager = world().findFirst<gameMANAGEMENT>(true);
        findPanel(true);
        if (levelLearnt()) return;
        askPanel();
    } else if (isPanel()) {
        if (!levelLearnt()) showNext();
    } else {
        platform::logLine(kUnknownKind);
    }
}

// Shows at most one prompt per call, in the order dash, glide, then interact or robot. With dash
// and glide both asked for, the first call triggers dash and sets dashee; the next finds dashee
// set and falls through to glide.
void tutorialManager::showNext() {
    if (dash && !dashee) {
        setTrigger("dash");
        dashee = true;
        avisoActual = kDash;
    } else if (glide && !glidee) {
        setTrigger("glide");
        glidee = true;
        avisoActual = kGlide;
    } else if (!interactue) {
        // The interact prompt and the robot's share one shown-flag: after one, never the other.
        if (interact) {
            setTrigger("interact");
            avisoActual = kInteract;
            interactue = true;
        } else if (robotiza) {
            setTrigger("robotiza");
            avisoActual = kRobot;
            interactue = true;
        }
    }
}

void tutorialManager::findPanel(bool firstOfScene) {
    // findFirst takes any tutorialManager, possibly a detector or this very one, so its result is
    // kept only if it is a panel; otherwise the loop below looks for one, and manager stays null
    // if there is none.
    if (firstOfScene) manager = world().findFirst<tutorialManager>();
    if (manager && manager->isPanel()) return;
    manager = nullptr;
    for (tutorialManager* candidate : world().findAll<tutorialManager>())
        if (candidate->isPanel()) {
            manager = candidate;
            return;
        }
}

// Assigns all four flags, not just the matching one. A glideDetector therefore also sets dash to
// false, and a dash request the panel has not shown yet is dropped.
void tutorialManager::askPanel() {
    if (!manager) return;
    manager->dash = itemType == ItemType::dashDetector;
    manager->glide = itemType == ItemType::glideDetector;
    manager->interact = itemType == ItemType::interactDetector;
    manager->robotiza = itemType == ItemType::dashRobotizado;
}

void tutorialManager::setTrigger(const char* name) {
    if (anim) anim->setTrigger(name);
}

void tutorialManager::quitaDash() {
    dash = false;
    setTrigger("vuelve");
}

void tutorialManager::quitaGlide() {
    glide = false;
    setTrigger("vuelve");
}

void tutorialManager::quitaInteract() {
    interact = false;
    setTrigger("vuelve");
}

void tutorialManager::playAudio() {
    if (audio) audio->play();
}

// ------------------------------------------------------------------ the control shown

std::string tutorialManager::nombreControl(const std::string& action, Dispositivo device) const {
    const platform::InputSystem* input = platform::InputSystem::find(world());
    // The cast drops the const of input so that findAction can be called; the action is held as
    // const and only read.
    const platform::InputAction* bound =
        input ? const_cast<platform::InputSystem*>(input)->findAction(action) : nullptr;
    if (!bound) return {};
    // Bindings are tried in order and other kinds are skipped: with a pad button first and two
    // keys after it, kTeclado gives the first of the two keys.
    for (const platform::InputBinding& b : bound->bindings()) {
        if (device == kTeclado && b.kind == platform::BindingKind::Key)
            return platform::keyName(b.codes[0]);
        if (device == kMando && b.kind == platform::BindingKind::PadButton)
            return padLabel(platform::padButtonName(b.codes[0]));
    }
    return {};
}

void tutorialManager::followDevice() {
    // The hero's own rule: the on-screen controls unless a key or the pad was used last.
    if (gManager && !gManager->gamepadConnected) {
        dispositivo = kTactil;
        return;
    }
    // Reached with gamepadConnected set or with no manager. The pad is tested first, so it wins a
    // frame in which both devices are used. With nothing pressed the last choice stays, except
    // kTactil, which has to give way to the pad if present, else the keyboard.
    const platform::InputSystem* input = platform::InputSystem::find(world());
    if (input && input->gamepadPresent() && input->gamepadAnyControlPressed())
        dispositivo = kMando;
    else if (input && input->keyboardAnyKeyPressed())
        dispositivo = kTeclado;
    else if (dispositivo == kTactil)
        dispositivo = input && input->gamepadPresent() ? kMando : kTeclado;
}

void tutorialManager::showControl() {
    auto show = [](platform::Ref<platform::Entity>& e, bool on) {
        if (e && e->activeSelf() != on) e->setActive(on);
    };
    show(controlTeclado, dispositivo == kTeclado);
    show(controlMando, dispositivo == kMando);
    show(controlTactil, dispositivo == kTactil);
    // kNinguno is -1, which the cast below would turn into a huge index.
    if (avisoActual < 0) return;
    const auto a = static_cast<std::size_t>(avisoActual);
    auto write = [](platform::Ref<platform::Text>& text, const std::string& value) {
        if (text && text->text != value) text->text = value;
    };
    // The two lists are content and may differ in length, so each has its own bounds check. An
    // action without a binding on this device writes an empty text, which also clears the previous
    // prompt's name.
    if (a < acciones.size()) {
        if (dispositivo == kTeclado) write(textoTeclado, nombreControl(acciones[a], kTeclado));
        if (dispositivo == kMando) write(textoMando, nombreControl(acciones[a], kMando));
    }
    if (imagenTactil && a < spritesTactiles.size()) imagenTactil->sprite = spritesTactiles[a];
}

}  // namespace quimby
