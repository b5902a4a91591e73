#pragma once
// The shake every view-shaking component uses: the follow camera's noise at amplitude gain A
// and frequency gain F for T s of game time, then the amplitude back to 0 (the frequency gain
// keeps its value). Run it with startSequence(cameraShake(noise, A, F, T)). With the player's
// reduced camera shake on, A is scaled down (SettingsSystem::kReducedShakeScale).
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace platform {
class CameraNoise;
}

namespace quimby {

platform::Sequence cameraShake(platform::Ref<platform::CameraNoise> noise, float amplitude,
                               float frequency, double seconds);

}  // namespace quimby
