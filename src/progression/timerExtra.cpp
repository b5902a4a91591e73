/*
 * Works out which time tier is still within reach by comparing the running clock with its list of
 * limits, and displays that limit and its icon. awake looks up the clock, sound and animator
 * beside it and settles platineado; update then picks one band and calls show for it. When one
 * band gives way to the next, drop plays the sound and fires the trigger. The bands share two
 * flags that pass the right to drop back and forth, so a band sounds on entry and then stays
 * silent.
 */
#include "progression/timerExtra.h"

#include "core/gameMANAGEMENT.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/Watermelon.h"
#include "progression/goalAnimation.h"
#include "progression/progressSlots.h"
#include "progression/timeTiers.h"
#include "progression/timerClock.h"

namespace quimby {

QUIMBY_COMPONENT(timerExtra, t) {
    QUIMBY_FIELDS(t, reloj, nulo, bronce, plata, oro, platino, max, tiempo, clock, gameManagement,
                  watermelon, platineado, audio, anim, puedesDarle, puedesDarle2);
}

void timerExtra::awake() {
    clock = getComponent<timerClock>();
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    watermelon = world().findFirst<quimby::Watermelon>();
    // Read once here, so a gem gained while the level runs does not add the max tier to this
    // display.
    if (gameManagement && watermelon)
        platineado = tiers::holdsGem(progress::tierOf(*gameManagement, watermelon->numNivel));
}

void timerExtra::show(float limit, const platform::Sprite& icon) {
    if (tiempo) tiempo->text = tiers::timeText(limit);
    if (reloj) reloj->sprite = icon;
}

void timerExtra::drop() {
    if (audio) audio->play();
    if (anim) anim->setTrigger(goalAnimation::tierClock::kVe);
}

void timerExtra::update() {
    // The bands below index into the limits, so nothing is shown until the clock's list is long
    // enough.
    if (!clock || clock->records.size() < static_cast<std::size_t>(tiers::kLimits)) return;
    const float c = clock->contador;
    const std::vector<float>& L = clock->records;
    // The first row that holds applies; while c equals a limit nothing changes.
    if (c < L[4] && platineado) {
        show(L[4], max);
        puedesDarle = true;
    } else if (c < L[3] && (c > L[4] || !platineado)) {
        show(L[3], platino);
        if (platineado) {
            if (puedesDarle) {
                drop();
                puedesDarle = false;
                puedesDarle2 = true;
            }
        } else {
            // Arms the first drop, which sounds when the platinum limit passes.
            puedesDarle = false;
            puedesDarle2 = true;
        }
    } else if (c > L[3] && c < L[2]) {
        // With limits of 100, 80, 60, 40 and 30, a count of 50 lies between L[3] and L[2], so the
        // gold icon shows beside 60.
        show(L[2], oro);
        if (puedesDarle2) {
            drop();
            // Readies the silver band and spends this band's own flag, which keeps the following
            // frames here silent.
            puedesDarle = true;
            puedesDarle2 = false;
        }
    } else if (c > L[2] && c < L[1]) {
        show(L[1], plata);
        if (puedesDarle) {
            drop();
            puedesDarle = false;
            puedesDarle2 = true;
        }
    } else if (c > L[1] && c < L[0]) {
        show(L[0], bronce);
        if (puedesDarle2) {
            drop();
            puedesDarle = true;
            puedesDarle2 = false;
        }
    } else if (c > L[0]) {
        if (tiempo) tiempo->text = tiers::kNoLimitText;
        if (reloj) reloj->sprite = nulo;
        if (puedesDarle) {
            drop();
            puedesDarle = false;
            puedesDarle2 = true;
        }
    }
}

}  // namespace quimby
