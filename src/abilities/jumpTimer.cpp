/*
 * Blinks the beat dots from a looping sequence and, separately, swaps their pictures to match the
 * jump clock's shield flag. The sequence starts in start and depends only on
 * tiempoEntreDesactivaciones, never on the clock. The pictures are left alone until bloqueoUI sets
 * bloquee; from then on update refreshes them each frame.
 */
#include "abilities/jumpTimer.h"

#include "abilities/jumpClock.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace quimby {

QUIMBY_COMPONENT(jumpTimer, t) {
    QUIMBY_FIELDS(t, punto, punto2, punto3, puntoImage, puntoImage2, puntoImage3, stopPunto,
                  goPunto, jumpclock, cicloEnProgreso, bloquee);
    QUIMBY_FIELDS(t, tiempoEntreDesactivaciones).range(0.f, 10.f);
    QUIMBY_OPS(t, bloqueoUI);
    t.op("DesactivarPunto", &jumpTimer::DesactivarPuntoNamed);
}

namespace {
void setActive(const platform::Ref<platform::Entity>& e, bool active) {
    if (e) e->setActive(active);
}
}  // namespace

void jumpTimer::start() {
    startSequence(countdown());
    jumpclock = world().findFirst<jumpClock>();
}

// Runs on its own from the display's start; it keeps the beat's period without following it.
platform::Sequence jumpTimer::countdown() {
    cicloEnProgreso = true;
    co_await platform::wait(tiempoEntreDesactivaciones);
    // One pass takes three waits. With 0.5 s, punto2 goes dark at 0.5, punto3 at 1.0, both light
    // up at 1.5 and punto2 goes dark again at 2.0, a period of 1.5 s.
    while (true) {
        setActive(punto2, false);
        co_await platform::wait(tiempoEntreDesactivaciones);
        setActive(punto3, false);
        co_await platform::wait(tiempoEntreDesactivaciones);
        cicloEnProgreso = false;
        setActive(punto2, true);
        setActive(punto3, true);
        cicloEnProgreso = true;
        co_await platform::wait(tiempoEntreDesactivaciones);
    }
}

void jumpTimer::update() {
    // Start may run before a clock exists, so the search repeats until one is found.
    if (!jumpclock) jumpclock = world().findFirst<jumpClock>();
    if (bloquee) showShieldState();
}

void jumpTimer::bloqueoUI() {
    jumpclock = world().findFirst<jumpClock>();
    // jumpProtector raises saltoBloqueado just after calling bloqueoUI, so the stop picture comes
    // with the next update, by way of bloquee.
    showShieldState();
    bloquee = true;
}

void jumpTimer::showShieldState() {
    // With no clock there is no flag to read, and the dots keep the pictures they have.
    if (!jumpclock) return;
    const platform::Sprite& picture = jumpclock->saltoBloqueado ? stopPunto : goPunto;
    for (const auto* image : {&puntoImage, &puntoImage2, &puntoImage3})
        if (*image) (*image)->sprite = picture;
}

void jumpTimer::DesactivarPunto(platform::Entity& target) {
    target.setActive(false);
}

void jumpTimer::DesactivarPuntoNamed(const std::string& name) {
    platform::Entity* target = entity().findChild(name);
    if (!target) target = world().findByName(name);
    if (!target) {
        platform::logLine("jumpTimer on '" + entity().name() +
                          "': DesactivarPunto found no entity '" + name + "'");
        return;
    }
    DesactivarPunto(*target);
}

}  // namespace quimby
