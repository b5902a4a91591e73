#pragma once
// The main menu's skin news: a second after the menu opens it looks at what the last level won
// (the manager's skin-check flags) and plays the unlock news when a count has just reached a
// skin, with the watermelon note for watermelon skins. It consumes the flags it finds.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class skinNews : public platform::Component {
  public:
    static constexpr double kDelay = 1.0;  // game time after the menu starts
    static constexpr int kClipBajo = 0;
    static constexpr int kClipUnlocked = 1;

    // Content.
    bool notesElement = false;                      // this one never shows the watermelon note
    platform::Ref<platform::Animator> animNoticia;  // the note
    std::vector<platform::ClipPtr> clipsAudio;      // 0 the note comes down, 1 unlocked

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Animator> anim;  // on this entity
    platform::Ref<platform::AudioSource> audio;

    void start() override;
    // The news check.
    void aviso();
    // Animation events.
    void bajo();
    void unlocked();

  private:
    platform::Sequence espera();
    void play(int clip);
};

}  // namespace quimby
