#pragma once
// The registration shared by every selectable widget (buttons, sliders, toggles).
#include "platform/core/registry.h"
#include "platform/ui/selectable.h"

namespace platform {

// Registers the fields every selectable shares.
template <class T>
void describeSelectable(TypeBuilder<T>& t) {
    t.field("interactable", &T::interactable)
        .field("targetImage", &T::targetImage)
        .field("normalColor", &T::normalColor)
        .field("highlightedColor", &T::highlightedColor)
        .field("pressedColor", &T::pressedColor)
        .field("selectedColor", &T::selectedColor)
        .field("disabledColor", &T::disabledColor)
        .field("fadeDuration", &T::fadeDuration)
        .field("navigation", &T::navigation)
        .field("selectOnUp", &T::selectOnUp)
        .field("selectOnDown", &T::selectOnDown)
        .field("selectOnLeft", &T::selectOnLeft)
        .field("selectOnRight", &T::selectOnRight)
        .field("onSelect", &T::onSelect)
        .op("select", &T::select);
}

}  // namespace platform
