/*
 * Runs a timed camera shake as a coroutine that sets the noise gains, waits, then clears the
 * amplitude. The parameters are taken by value, so they live in the coroutine's frame across the
 * wait.
 */
#include "camera/cameraShake.h"

#include "menus/settingsSystem.h"
#include "platform/core/world.h"
#include "platform/render/camera_noise.h"

namespace quimby {

platform::Sequence cameraShake(platform::Ref<platform::CameraNoise> noise, float amplitude,
                               float frequency, double seconds) {
    if (!noise) co_return;
    // The player may ask for gentler shakes (the options' reduced camera shake).
    if (const SettingsSystem* settings = SettingsSystem::find(noise->world());
        settings && settings->settings().reducedCameraShake)
        amplitude *= SettingsSystem::kReducedShakeScale;
    noise->amplitudeGain = amplitude;
    noise->frequencyGain = frequency;
    co_await platform::wait(seconds);
    // Checked again because the noise may have been destroyed during the wait.
    if (noise) noise->amplitudeGain = 0;
}

}  // namespace quimby
