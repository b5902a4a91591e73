#pragma once
// A character who talks to the hero. In range, a small bubble pops up over the character and
// the hero's talk button shows; talking opens the large bubble, where the line is typed out
// one character (or one whole rich-text tag) per step with a voice blip, its background
// growing with the text. Talking again, or walking away, closes it. The hero is never held.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
class SpriteRenderer;
class WorldText;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class PlayerMovement;

class dialogoLogic : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::Entity> bocadilloPequeno;        // with its own animator
    platform::Ref<platform::Entity> bocadilloGrande;         // with its own animator
    platform::Ref<platform::WorldText> texto;                // the large bubble's text
    platform::Ref<platform::SpriteRenderer> bocadilloFondo;  // sliced: its size follows the text
    platform::Vec2 padding{0.3f, 0.2f};                      // around the scaled text
    platform::Vec2 fondoIdle{0.3f, 0.2f};                    // the background with no text yet
    float escalaTexto = 0.1f;             // world units per point of rendered text
    float velocidadEscritura = 0.1f;      // seconds of game time between typed steps
    std::string textoCompleto;            // the whole line; the widget's text at creation
    std::string charlar = "Interactuar";  // the talk action (keyboard, gamepad)
    float pitchDeVoz = 1;
    std::vector<platform::ClipPtr> clip;  // 0 voice blip, 1 bubble opens, 2 bubble closes

    // State.
    bool dentroDeTexto = false;  // the large bubble types or shows the line
    bool charlando = false;      // a conversation is open
    bool enRango = false;        // the hero is in range
    bool hablo = false;          // talk asked for with the on-screen button
    bool levantoHabla = false;   // the on-screen button was let go since its last press
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<platform::Animator> animMini;
    platform::Ref<platform::Animator> animGrande;
    platform::Ref<PlayerMovement> player;
    platform::Ref<gameMANAGEMENT> gameManagement;

    void conversar();
    void dejarDeConversar();

    // One typed step of `line` from byte `at`: appends what the step shows to `shown` and
    // returns where the next step starts. A tag goes whole, "\n" written out becomes a line
    // break, anything else is one character (a whole UTF-8 sequence). A "<" that no ">"
    // closes is typed as a plain character.
    static std::size_t typeStep(const std::string& line, std::size_t at, std::string& shown);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

  private:
    platform::Sequence escribir();
    void playClip(std::size_t index, float pitch);
    void fitBackground();
    bool gamepad() const;
    void setActionEnabled(bool on);

    platform::SequenceId typewriter_{};
    bool typing_ = false;
};

}  // namespace quimby
