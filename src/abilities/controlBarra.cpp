#include "abilities/controlBarra.h"

#include "platform/core/entity.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"

namespace quimby {

namespace {
constexpr double kPeriod = 1.5;
constexpr double kLitTime = 0.5;
}  // namespace

QUIMBY_COMPONENT(controlBarra, t) {
    QUIMBY_FIELDS(t, puntitos);
}

void controlBarra::start() {
    // The first flash comes at once, then one per period.
    flash();
    invokeRepeating(kPeriod, kPeriod, [this] { flash(); });
}

void controlBarra::flash() {
    setMarks(true);
    invoke(kLitTime, [this] { setMarks(false); });
}

void controlBarra::setMarks(bool lit) {
    for (const auto& mark : puntitos)
        if (mark) mark->setActive(lit);
}

}  // namespace quimby
