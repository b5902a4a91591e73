#include "camera/cameraShake.h"

#include "platform/render/camera_noise.h"

namespace quimby {

platform::Sequence cameraShake(platform::Ref<platform::CameraNoise> noise, float amplitude,
                               float frequency, double seconds) {
    if (!noise) co_return;
    noise->amplitudeGain = amplitude;
    noise->frequencyGain = frequency;
    co_await platform::wait(seconds);
    if (noise) noise->amplitudeGain = 0;
}

}  // namespace quimby
