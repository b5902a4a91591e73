#pragma once
// The sounds of the full-screen transition: its animation calls entra as the screen closes and
// sale as it opens.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}  // namespace platform

namespace quimby {

class transiciones : public platform::Component {
  public:
    static constexpr int kIn = 0;
    static constexpr int kOut = 1;

    // Content.
    std::vector<platform::ClipPtr> clip;  // 0 the screen closes, 1 it opens

    // State.
    platform::Ref<platform::AudioSource> audio;  // its entity's, taken at start

    void start() override;

    void entra();
    void sale();

  private:
    void playClip(int index);
};

}  // namespace quimby
