#pragma once
// Ticks through a row of sounds, one every half second of game time, for as long as the
// level runs.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class AudioSource;
}

namespace quimby {

class countdown : public platform::Component {
  public:
    static constexpr double kTickSeconds = 0.5;

    platform::Ref<platform::AudioSource> audioSource;  // content: where the ticks play
    std::vector<platform::ClipPtr> sonidos;            // content: played in order
    std::int32_t indiceSonidoActual = 0;               // the clip to play next

    void start() override;

  private:
    platform::Sequence ticks();
};

}  // namespace quimby
