/*
 * Turns the manager's skin-check flags into counter texts and an animation trigger. Each frame
 * that has a manager looks for one combination of raised flags, clears what it took, fires the
 * matching trigger and writes all four counters, those just won one below their total. The
 * operations the animation calls then go through full, which writes the real total and plays the
 * sound. Both routes end in write, which reads the totals from the manager afresh.
 */
#include "menus/statsOutStats.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"

namespace quimby {

QUIMBY_COMPONENT(statsOutStats, t) {
    QUIMBY_FIELDS(t, textos, gameManagement, animTotal, audio);
    QUIMBY_OPS(t, actualizaStats, actualizaSandiaF, actualizaMedallaF, actualizaTimerF,
               actualizaTotemF);
}

void statsOutStats::awake() {
    animTotal = getComponent<platform::Animator>();
    audio = getComponent<platform::AudioSource>();
}

void statsOutStats::start() {
    startSequence(encuentra());
}

platform::Sequence statsOutStats::encuentra() {
    co_await platform::nextFrame();
    findManager();
}

void statsOutStats::findManager() {
    gameManagement = world().findFirst<gameMANAGEMENT>();
    if (!gameManagement) gameManagement = gameMANAGEMENT::Instancia;
}

void statsOutStats::update() {
    // The frame that finds the manager does not check the flags; that starts a frame later.
    if (!gameManagement)
        findManager();
    else
        actualizaStats();
}

void statsOutStats::actualizaStats() {
    gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return;
    // References, so clearing one below lowers the manager's own flag and the same win is not
    // announced twice.
    bool& sandias = gm->revisaSkinSandias;
    bool& medallas = gm->revisaSkinMedallas;
    bool& tiempo = gm->revisaSkinTiempo;
    bool& totemsFlag = gm->revisaSkinTotems;

    // Which counters this row lowers (the others show their totals) and its trigger.
    const char* trigger = nullptr;
    bool lowered[4] = {false, false, false, false};
    // Pairs come before their single flags. With watermelon, medal and time all raised, this frame
    // takes sandiaMedalla and the next takes Timer; watermelon and time without medal have no
    // shared trigger and play as sandia, then Timer.
    if (sandias && medallas) {
        trigger = "sandiaMedalla";
        lowered[kSandias] = lowered[kMedallas] = true;
        sandias = medallas = false;
    } else if (sandias) {
        trigger = "sandia";
        lowered[kSandias] = true;
        sandias = false;
    } else if (medallas && tiempo) {
        trigger = "medallaTimer";
        lowered[kMedallas] = lowered[kGemas] = true;
        medallas = tiempo = false;
    } else if (medallas) {
        trigger = "medalla";
        lowered[kMedallas] = true;
        medallas = false;
    } else if (tiempo) {
        trigger = "Timer";
        lowered[kGemas] = true;
        tiempo = false;
    } else if (totemsFlag) {
        trigger = "Totem";
        lowered[kTotems] = true;
        totemsFlag = false;
    }
    // With no flag raised the texts stay as they are, so a total raised by the animation is not
    // overwritten.
    if (!trigger) return;
    if (animTotal) animTotal->setTrigger(trigger);
    for (int counter = 0; counter < 4; ++counter) write(counter, lowered[counter]);
}

void statsOutStats::actualizaSandiaF() {
    full(kSandias);
}

void statsOutStats::actualizaMedallaF() {
    full(kMedallas);
}

void statsOutStats::actualizaTimerF() {
    full(kGemas);
}

void statsOutStats::actualizaTotemF() {
    full(kTotems);
}

int statsOutStats::total(int counter) const {
    const gameMANAGEMENT* gm = gameManagement.get();
    if (!gm) return 0;
    switch (counter) {
        case kSandias:
            return gm->currentWatermelons;
        case kMedallas:
            return gm->currentMedals;
        case kGemas:
            return gm->currentGems;
        default:
            return gm->currentTotems;
    }
}

void statsOutStats::write(int counter, bool lowered) {
    // The cast turns a negative counter into a huge index, so one comparison covers both ends.
    if (static_cast<std::size_t>(counter) >= textos.size() || !textos[counter]) return;
    // The animation may call in before the first frame has found the manager (its page opened
    // earlier in that frame): a total is never shown from no manager at all.
    if (!gameManagement) findManager();
    if (!gameManagement) return;
    int value = total(counter);
    // A total of 5 shows as 4, and 0 stays 0 rather than going negative.
    if (lowered) value = value > 0 ? value - 1 : 0;
    textos[counter]->text = platform::formatD(value, 2);
}

void statsOutStats::full(int counter) {
    write(counter, false);
    if (audio) audio->play();
}

}  // namespace quimby
