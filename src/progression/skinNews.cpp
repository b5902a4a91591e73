/*
 * Starts a sequence that looks up the manager, the animator and the audio source, waits, and then
 * runs aviso. aviso weighs the manager's four revisaSkin flags against its current counts, fires
 * the animator triggers and clears the flags, so one win is not announced twice. bajo and unlocked
 * only play their clip.
 */
#include "progression/skinNews.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_codec.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "progression/skinTable.h"

namespace quimby {

QUIMBY_COMPONENT(skinNews, t) {
    QUIMBY_FIELDS(t, notesElement, animNoticia, clipsAudio, gameManagement, anim, audio);
    QUIMBY_OPS(t, aviso, bajo, unlocked);
}

namespace {
constexpr int kFullPercent = 100;
constexpr int kFirstMedal = 1;  // the news a first medal of the game brings
constexpr int kSecondGem = 2;   // and a second gem
}  // namespace

void skinNews::start() {
    startSequence(espera());
}

platform::Sequence skinNews::espera() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    anim = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
    // The flags and counts are read after this wait, so a change made during it still counts.
    co_await platform::wait(kDelay);
    aviso();
}

void skinNews::aviso() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    auto desbloquea = [this] {
        if (anim) anim->setTrigger("desbloquea");
    };
    if (gm->revisaSkinSandias || gm->revisaSkinMedallas || gm->revisaSkinTiempo ||
        gm->revisaSkinTotems) {
        // At full completion one trigger stands for all the news; clearing the four flags here
        // keeps the medal and gem checks below from firing it again.
        if (gm->porcentaje == kFullPercent) {
            desbloquea();
            gm->revisaSkinSandias = false;
            gm->revisaSkinMedallas = false;
            gm->revisaSkinTiempo = false;
            gm->revisaSkinTotems = false;
        } else if (gm->revisaSkinSandias) {
            // The optional itself is tested, not its value: 5 watermelons give index 0, which
            // still counts as a skin, while 6 give none.
            if (skins::skinAtCount(skins::Kind::Watermelons, gm->currentWatermelons) &&
                !notesElement) {
                if (animNoticia) animNoticia->setTrigger("goNote");
                desbloquea();
            }
            gm->revisaSkinSandias = false;
        }
    }
    if (gm->revisaSkinMedallas) {
        if (gm->currentMedals == kFirstMedal) desbloquea();
        gm->revisaSkinMedallas = false;
    }
    if (gm->revisaSkinTiempo) {
        if (gm->currentGems == kSecondGem) desbloquea();
        gm->revisaSkinTiempo = false;
    }
    gm->revisaSkinTotems = false;
}

void skinNews::bajo() {
    play(kClipBajo);
}

void skinNews::unlocked() {
    play(kClipUnlocked);
}

void skinNews::play(int clip) {
    // A clip list shorter than expected stays silent instead of being read past its end.
    if (audio && clip >= 0 && static_cast<std::size_t>(clip) < clipsAudio.size())
        audio->playOneShot(clipsAudio[clip]);
}

}  // namespace quimby
