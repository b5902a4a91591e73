/*
 * Checks the content at start, logging what is missing, then launches a coroutine that plays the
 * current clip, waits and advances the index, wrapping at the end. Only an empty clip list
 * prevents the launch; after the other problems the ticking still runs.
 */
#include "core/countdown.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_codec.h"
#include "platform/core/entity.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(countdown, t) {
    QUIMBY_FIELDS(t, audioSource, sonidos, indiceSonidoActual);
}

void countdown::start() {
    const std::string where = "countdown on '" + entity().name() + "': ";
    // Without clips there is nothing to cycle through (and no "last clip" to wrap after).
    if (sonidos.empty()) {
        platform::logLine(where + "field 'sonidos' is empty, no ticks will play");
        return;
    }
    for (std::size_t i = 0; i < sonidos.size(); ++i)
        if (!sonidos[i])
            platform::logLine(where + "entry " + std::to_string(i) +
                              " of 'sonidos' has no clip, that tick is silent");
    if (!audioSource)
        platform::logLine(where + "field 'audioSource' is empty, the ticks are silent");
    // With 3 clips, 0 to 2 pass, while -1 or 3 restarts at 0.
    if (indiceSonidoActual < 0 || indiceSonidoActual >= static_cast<std::int32_t>(sonidos.size())) {
        platform::logLine(where + "field 'indiceSonidoActual' is " +
                          std::to_string(indiceSonidoActual) + ", outside the " +
                          std::to_string(sonidos.size()) + " clips of 'sonidos'; starting at 0");
        indiceSonidoActual = 0;
    }
    startSequence(ticks());
}

platform::Sequence countdown::ticks() {
    while (true) {
        // A one-shot, so a tick overlaps whatever the source is already playing.
        const auto count = static_cast<std::int32_t>(sonidos.size());
        // Checked on every tick because these public fields can change during a wait; a failed
        // check skips the sound, not the wait.
        if (audioSource && indiceSonidoActual >= 0 && indiceSonidoActual < count)
            audioSource->playOneShot(sonidos[indiceSonidoActual]);
        co_await platform::wait(kTickSeconds);
        // With 3 clips, index 2 steps to 3 and wraps to 0. Using >= also catches a list that
        // shrank meanwhile.
        if (++indiceSonidoActual >= static_cast<std::int32_t>(sonidos.size()))
            indiceSonidoActual = 0;
    }
}

}  // namespace quimby
