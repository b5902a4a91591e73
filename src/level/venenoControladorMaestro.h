#pragma once
// The sound hooks of the witch's animation where she casts without the poison set piece.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

namespace quimby {

class venenoControladorMaestro : public platform::Component {
  public:
    platform::Ref<platform::AudioSource> audio;
    std::vector<platform::ClipPtr> clips;  // 0 the witch flying, 1 her spell

    void sonidoVuelaBruja();
    void sonidoConjuroBruja();

    void start() override;

  private:
    void playClip(std::size_t index);
};

}  // namespace quimby
