/*
 * Keeps the button's upward navigation in step with the slider: update finds the world state the
 * animator is in and points selectOnUp at that world's button.
 */
#include "progression/wardrobeChoose.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/ui/button.h"

namespace quimby {

QUIMBY_COMPONENT(wardrobeChoose, t) {
    QUIMBY_FIELDS(t, sliderAnimator, botones, botonWardrobe);
}

void wardrobeChoose::start() {
    botonWardrobe = getComponent<platform::Button>();
}

void wardrobeChoose::update() {
    if (!sliderAnimator || !botonWardrobe) return;
    for (int world = 0; world < kWorlds; ++world) {
        // State names count from 1 and botones from 0, so "world3" leads to botones[2].
        if (!sliderAnimator->isInState("world" + std::to_string(world + 1))) continue;
        if (static_cast<std::size_t>(world) < botones.size() && botones[world])
            botonWardrobe->selectOnUp = &botones[world]->entity();
        return;
    }
}

}  // namespace quimby
