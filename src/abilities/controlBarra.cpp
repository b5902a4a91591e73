#include "abilities/controlBarra.h"

#include "platform/core/entity.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "player/PlayerMovementTuning.h"

namespace quimby {

using namespace playerTuning;

QUIMBY_COMPONENT(controlBarra, t) {
    QUIMBY_FIELDS(t, puntitos);
}

void controlBarra::start() {
    // The first flash comes at once, then one per period. The marks go dark on a repeating
    // call of their own, half a second behind, so that both keep the beat's phase exactly
    // (a call made from a late flash would be late too).
    setMarks(true);
    invokeRepeating(kBeat, kBeat, [this] { setMarks(true); });
    invokeRepeating(kBeatMarksLit, kBeat, [this] { setMarks(false); });
}

void controlBarra::setMarks(bool lit) {
    for (const auto& mark : puntitos)
        if (mark) mark->setActive(lit);
}

}  // namespace quimby
