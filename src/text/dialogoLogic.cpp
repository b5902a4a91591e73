/*
 * Runs a conversation bubble from the hero's entry into range until the talk ends. The trigger
 * methods set enRango, and update turns talk input into conversar or dejarDeConversar while the
 * hero is in range and the game is not paused. conversar opens the large bubble and starts
 * escribir, a sequence that types textoCompleto step by step through typeStep. Meanwhile update
 * fits the background to whatever has been typed. dentroDeTexto ties the two together: it lets the
 * typing go on and the background follow, and dejarDeConversar clears it.
 */
#include "text/dialogoLogic.h"

#include <algorithm>

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/utf8.h"
#include "platform/ui/text.h"
#include "player/PlayerMovement.h"
#include "text/bubbleAnimation.h"

namespace quimby {

namespace {
// Positions in clip, so the content has to list its sounds in this order.
constexpr std::size_t kVoice = 0;
constexpr std::size_t kOpens = 1;
constexpr std::size_t kCloses = 2;

// Empty text counts as blank too, since all_of holds over no characters.
bool blank(const std::string& text) {
    const auto points = platform::decodeUtf8(text);
    return std::all_of(points.begin(), points.end(), [](const platform::CodePoint& c) {
        return platform::isWhitespace(c.value);
    });
}

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
std::size_t sequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, so the first match decides: "ñ" starts with 0xC3 and
    // gives 2, "€" starts with 0xE2 and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

QUIMBY_COMPONENT(dialogoLogic, t) {
    QUIMBY_FIELDS(t, bocadilloPequeno, bocadilloGrande, texto, bocadilloFondo, padding, fondoIdle,
                  escalaTexto, velocidadEscritura, textoCompleto, charlar, pitchDeVoz, clip,
                  dentroDeTexto, charlando, enRango, hablo, levantoHabla, audio, animMini,
                  animGrande, player, gameManagement);
    QUIMBY_OPS(t, conversar, dejarDeConversar);
}

// Typing "<b>Hi</b>" takes four steps, "<b>", "H", "i" and "</b>", starting at bytes 0, 3, 4 and 5
// and ending at 9, the size of the line. The widget therefore never receives half a tag.
std::size_t dialogoLogic::typeStep(const std::string& line, std::size_t at, std::string& shown) {
    if (at >= line.size()) return line.size();
    if (line[at] == '<') {
        const std::size_t close = line.find('>', at);
        if (close != std::string::npos) {
            shown.append(line, at, close - at + 1);
            return close + 1;
        }
    } else if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == 'n') {
        shown.push_back('\n');
        return at + 2;
    }
    // The minimum keeps a sequence cut off at the end of the line from moving the position past
    // its size.
    const std::size_t length =
        std::min(sequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
    shown.append(line, at, length);
    return at + length;
}

void dialogoLogic::awake() {
    // Keeps the widget's line before start clears it; escribir types from this copy.
    if (texto) textoCompleto = texto->text;
}

void dialogoLogic::start() {
    audio = getComponent<platform::AudioSource>();
    if (texto) texto->text.clear();
    // The small bubble is switched on while its animator is looked up, then hidden again, so both
    // bubbles are hidden when start ends.
    if (bocadilloPequeno) bocadilloPequeno->setActive(true);
    if (bocadilloGrande) bocadilloGrande->setActive(false);
    if (bocadilloPequeno) animMini = bocadilloPequeno->getComponent<platform::Animator>();
    if (bocadilloGrande) animGrande = bocadilloGrande->getComponent<platform::Animator>();
    if (bocadilloPequeno) bocadilloPequeno->setActive(false);
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    player = world().findFirst<PlayerMovement>();
    setActionEnabled(true);
}

void dialogoLogic::onDestroy() {
    setActionEnabled(false);
}

void dialogoLogic::setActionEnabled(bool on) {
    platform::InputSystem* input = platform::InputSystem::find(world());
    if (!input) return;
    platform::InputAction& action = input->action(charlar);
    if (on && !action.enabled()) action.enable();
    if (!on) action.disable();
}

bool dialogoLogic::gamepad() const {
    return gameManagement && gameManagement->gamepadConnected;
}

// The caller makes sure that both texto and bocadilloFondo exist. With the default scale and
// padding, text rendered 40 wide and 10 high gives a background of 40 * 0.1 + 0.3 = 4.3 by 10 *
// 0.1 + 0.2 = 1.2. The layout is forced first so that the measures belong to the text just typed.
void dialogoLogic::fitBackground() {
    texto->forceLayoutUpdate();
    const float w = texto->renderedWidth();
    const float h = texto->renderedHeight();
    bocadilloFondo->size = {w * escalaTexto + padding.x, h * escalaTexto + padding.y};
    texto->entity().setLocalPosition({0, 0});
    bocadilloFondo->entity().setLocalPosition({0, 0});
}

void dialogoLogic::update() {
    if (dentroDeTexto) {
        // Until the first visible step the bubble keeps its small idle size; nothing else
        // happens in such a frame, nor in one without a background to fit.
        if (!texto || blank(texto->text)) {
            if (bocadilloFondo) bocadilloFondo->size = fondoIdle;
            return;
        }
        if (!bocadilloFondo) return;
        fitBackground();
    } else if (texto) {
        texto->text.clear();
    }

    // Each press of the on-screen button flips the request once, however long it is held.
    if (!gamepad()) {
        // levantoHabla starts false, so a button already held when the scene begins has to be let
        // go before it counts.
        const bool held = player && player->botonRobotizadoUI;
        if (held && levantoHabla) {
            hablo = !hablo;
            levantoHabla = false;
        } else if (!held) {
            levantoHabla = true;
        }
    }

    if (!enRango) return;
    // With the time scale at 0 no conversation opens or closes, although the request above may
    // still flip.
    if (world().time().timeScale == 0) return;

    platform::InputSystem* input = platform::InputSystem::find(world());
    const bool pressed = input && input->action(charlar).wasPressedThisFrame();
    if (gamepad()) {
        if (!pressed) return;
        if (charlando)
            dejarDeConversar();
        else
            conversar();
        return;
    }
    // For the on-screen button, hablo is the state asked for rather than an event: once true it
    // opens the conversation, and once flipped back it closes it.
    if ((pressed || hablo) && !charlando)
        conversar();
    else if (charlando && (pressed || !hablo))
        dejarDeConversar();
}

void dialogoLogic::conversar() {
    charlando = true;
    if (bocadilloPequeno) bocadilloPequeno->setActive(false);
    dentroDeTexto = true;
    if (bocadilloGrande) bocadilloGrande->setActive(true);
    if (animGrande) animGrande->play(bubbleAnimation::kGrande);
    playClip(kOpens, 1);
    if (texto) texto->text.clear();
    // A typewriter left from before (closed and opened in one frame) never types alongside.
    if (typing_) stopSequence(typewriter_);
    // Raised before the sequence starts, so that escribir has the last word even if it finishes at
    // once, as it can with an empty line.
    typing_ = true;
    typewriter_ = startSequence(escribir());
}

// shown lives in the sequence and survives the waits, and the widget gets the whole of it on each
// step. At the default 0.1 seconds per step, a line of 20 plain characters takes about two
// seconds.
platform::Sequence dialogoLogic::escribir() {
    std::string shown;
    if (texto) texto->text.clear();
    std::size_t i = 0;
    while (i < textoCompleto.size() && dentroDeTexto) {
        i = typeStep(textoCompleto, i, shown);
        if (texto) texto->text = shown;
        playClip(kVoice, pitchDeVoz);
        co_await platform::wait(velocidadEscritura);
    }
    typing_ = false;
}

void dialogoLogic::dejarDeConversar() {
    playClip(kCloses, 1);
    if (bocadilloPequeno) {
        // Three endings for the small bubble: it pops up again while the hero is in range, hides
        // at once if he walked out of an open conversation, and plays its closing animation if he
        // leaves without having talked.
        if (enRango) {
            bocadilloPequeno->setActive(true);
            if (animMini) animMini->play(bubbleAnimation::kMini);
        } else if (charlando) {
            bocadilloPequeno->setActive(false);
        } else {
            bocadilloPequeno->setActive(true);
            if (animMini) animMini->play(bubbleAnimation::kMiniVuelve);
        }
    }
    // Cleared only after the choice above, which still needs to know whether a conversation was
    // open.
    dentroDeTexto = false;
    charlando = false;
    if (animGrande) animGrande->play(bubbleAnimation::kGrandeVuelve);
    if (typing_) stopSequence(typewriter_);
    typing_ = false;
    if (texto) texto->text.clear();
}

void dialogoLogic::onTriggerEnter(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // Looked up again in case start found no player.
    if (!player) player = world().findFirst<PlayerMovement>();
    if (player) player->ponerY();
    enRango = true;
    if (bocadilloPequeno) bocadilloPequeno->setActive(true);
    playClip(kOpens, 1);
    if (animMini) animMini->play(bubbleAnimation::kMini);
    if (player) player->dialogando = true;
}

void dialogoLogic::onTriggerExit(platform::Collider& other) {
    if (!other.entity().compareTag("Player")) return;
    // Has to come before dejarDeConversar, which would otherwise take the hero to be in range and
    // pop the small bubble up again.
    enRango = false;
    dejarDeConversar();
    if (player) player->quitarY();
    // A request left standing would open the conversation by itself the next time the hero comes
    // into range.
    hablo = false;
    if (player) player->dialogando = false;
}

// Sets the pitch on each call because the voice and the bubble sounds share one source; otherwise
// the voice's pitch would carry over to the opening and closing sounds. A missing source or clip
// is passed over in silence.
void dialogoLogic::playClip(std::size_t index, float pitch) {
    if (!audio || index >= clip.size() || !clip[index]) return;
    audio->pitch = pitch;
    audio->playOneShot(clip[index]);
}

}  // namespace quimby
