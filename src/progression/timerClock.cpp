/*
 * Times a run and grades it, provided the level's watermelon is already held when start runs. A
 * repeating tick then refreshes contador from game time until metaDetectada is set. update sees
 * that flag and calls CheckTime, which fixes tiempoFinal, picks the tier from records and hands
 * over to the watermelon through cronoTimer.
 */
#include "progression/timerClock.h"

#include "core/gameMANAGEMENT.h"
#include "platform/core/content_error.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/Watermelon.h"
#include "progression/progressSlots.h"
#include "progression/timeTiers.h"

namespace quimby {

QUIMBY_COMPONENT(timerClock, t) {
    QUIMBY_FIELDS(t, records, contadorText, visibleTime, fondoVisibleTime, contador, tiempoInicio,
                  tiempoFinal, metaDetectada, melonCogido, timechecked, recordCheck, gameManagement,
                  watermelon);
    QUIMBY_OPS(t, ActualizarCronometro, CheckTime);
}

bool timerClock::levelHeld() const {
    // Without a manager or a watermelon the level counts as not held, so start hides the display
    // and launches no tick.
    return gameManagement && watermelon &&
           progress::held(gameManagement->watermelon, watermelon->numNivel);
}

void timerClock::awake() {
    gameManagement = gameMANAGEMENT::Instancia;
    if (!gameManagement) gameManagement = world().findFirst<gameMANAGEMENT>();
    watermelon = world().findFirst<quimby::Watermelon>();
    if (levelHeld()) melonCogido = true;
}

// The grading reads every limit, so a chronometer with another count of them is bad content.
void timerClock::checkRecords() const {
    if (records.size() == static_cast<std::size_t>(tiers::kLimits)) return;
    platform::ContentLocation where;
    where.file = world().activeScene().file;
    where.entity = entity().name();
    where.component = "timerClock";
    where.field = "records";
    platform::throwContentError(where, "holds " + std::to_string(records.size()) +
                                           " limits; the chronometer needs 5 (bronze, silver, "
                                           "gold, platinum, max)");
}

void timerClock::start() {
    // Runs first, so bad limits throw before any display is switched or the tick is started.
    checkRecords();
    if (levelHeld()) {
        if (visibleTime) visibleTime->setActive(true);
        if (fondoVisibleTime) fondoVisibleTime->setEnabled(true);
        timechecked = false;
        metaDetectada = false;
        // The game clock does not begin with the run, so its value now is kept and subtracted at
        // every tick.
        tiempoInicio = static_cast<float>(world().time().gameTime());
        invokeRepeating(0, kTick, [this] { ActualizarCronometro(); });
        melonCogido = true;
    } else {
        if (visibleTime) visibleTime->setActive(false);
        if (fondoVisibleTime) fondoVisibleTime->setEnabled(false);
        melonCogido = false;
    }
}

void timerClock::ActualizarCronometro() {
    // Once the goal is reached contador stays at its last tick, and that frozen value is what
    // CheckTime grades.
    if (metaDetectada || contador > kLongestRun) return;
    contador = static_cast<float>(world().time().gameTime()) - tiempoInicio;
    if (contadorText) contadorText->text = tiers::timeText(contador);
}

void timerClock::update() {
    // timechecked limits this to one grading per run; without it cronoTimer would be called on
    // every update after the goal.
    if (metaDetectada && melonCogido && !timechecked) CheckTime();
    if (!melonCogido) tiempoFinal = kNotTimed;
    if (contador >= kLongestRun && contadorText) contadorText->text = tiers::kPastLimitText;
}

void timerClock::CheckTime() {
    // CheckTime is also a registered operation, so it tests the goal and the limits itself;
    // returning here leaves timechecked false.
    if (!metaDetectada || records.size() < static_cast<std::size_t>(tiers::kLimits)) return;
    tiempoFinal = contador;
    const float t = tiempoFinal;
    auto limit = [this](int k) { return records[static_cast<std::size_t>(k)]; };
    // In this order, so that the last band that holds wins; a time equal to a limit earns it.
    if (t > limit(0)) recordCheck = tiers::kNada;
    // With example limits 40, 30, 20, 15 and 10, a time of 20 is not above 20, so it misses silver
    // and earns gold.
    if (t <= limit(0) && t > limit(1)) recordCheck = tiers::kBronce;
    if (t <= limit(1) && t > limit(2)) recordCheck = tiers::kPlata;
    if (t <= limit(2) && t > limit(3)) recordCheck = tiers::kOro;
    if (t <= limit(3) && t > limit(4)) recordCheck = tiers::kPlatino;
    if (t <= limit(4)) recordCheck = tiers::kMax;
    timechecked = true;
    // Called last, when tiempoFinal, recordCheck and timechecked already hold this run's result.
    if (watermelon) watermelon->cronoTimer();
}

}  // namespace quimby
