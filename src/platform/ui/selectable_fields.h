#pragma once
// The registration shared by every selectable widget (buttons, sliders, toggles).
#include "platform/core/registry.h"
#include "platform/ui/selectable.h"

namespace platform {

// Registers the fields every selectable shares.
template <class T>
void describeSelectable(TypeBuilder<T>& t) {
    QUIMBY_FIELDS(t, interactable, targetImage, normalColor, highlightedColor, pressedColor,
                  selectedColor, disabledColor, fadeDuration, navigation, selectOnUp, selectOnDown,
                  selectOnLeft, selectOnRight, onSelect);
    QUIMBY_OPS(t, select);
}

}  // namespace platform
