/*
 * Keeps hover and press counts from the pointer events, derives one state from them, the selection
 * and usability, and tints the target image to match. The selection itself lives in the world's
 * current event system: select passes the entity there, and selected runs the onSelect calls.
 * lateUpdate works the state out afresh, so nothing has to announce a change. onEnable adds the
 * widget to the UI system; onDisable takes it out and drops the counts.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_system.h"

namespace platform {

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    Canvas* canvas = Canvas::of(entity());
    return canvas && canvas->isActiveAndEnabled();
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current(world());
    return es && es->selected() == &entity();
}

SelectionState Selectable::state() const {
    // The order is the priority: a widget both selected and pressed shows pressed, and a selected
    // one under the pointer shows selected, not highlighted.
    if (!isInteractable()) return SelectionState::Disabled;
    if (isPressed()) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    if (isHovered()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::colorFor(SelectionState s) const {
    switch (s) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
        default:
            return normalColor;
    }
}

void Selectable::select() {
    if (EventSystem* es = EventSystem::current(world())) es->setSelected(&entity());
}

void Selectable::selected() {
    invokeCalls(onSelect, {}, *this, "onSelect");
}

void Selectable::pointerEnter(const PointerEvent&) {
    ++hovers_;
}
void Selectable::pointerExit(const PointerEvent&) {
    hovers_ = std::max(0, hovers_ - 1);
}

void Selectable::pointerDown(const PointerEvent&) {
    if (!isInteractable()) return;
    ++presses_;
    if (navigation != NavigationMode::None) select();
}

void Selectable::pointerUp(const PointerEvent&) {
    // Held at 0, as a release can arrive for a press that pointerDown refused or a cancel already
    // cleared.
    presses_ = std::max(0, presses_ - 1);
}

void Selectable::pointerCancel() {
    hovers_ = 0;
    presses_ = 0;
}

void Selectable::awake() {
    // Written as a negation so that NaN fails too.
    if (!(fadeDuration >= 0)) failField(*this, "fadeDuration", "must be 0 or more seconds");
}

void Selectable::onEnable() {
    UiSystem::of(world()).add(this);
    // Makes the next tint after enabling apply at once instead of fading from an old colour.
    tinted_ = false;
}

void Selectable::onDisable() {
    pointerCancel();
    if (UiSystem* ui = world().system<UiSystem>()) ui->remove(this);
    // A disabled widget shows its own colours again.
    if (Image* image = targetImage.get()) image->setTint({1, 1, 1, 1});
}

void Selectable::lateUpdate() {
    applyTint(!tinted_);
}

void Selectable::applyTint(bool instant) {
    Image* image = targetImage.get();
    if (!image) return;
    Color target = colorFor(state());
    if (instant || fadeDuration <= 0) {
        tint_ = fadeFrom_ = fadeTo_ = target;
        fadeElapsed_ = fadeDuration;
        tinted_ = true;
    } else {
        // A new target fades from the colour shown now, so a change in mid-fade doesn't jump.
        if (!(target == fadeTo_)) {
            fadeFrom_ = tint_;
            fadeTo_ = target;
            fadeElapsed_ = 0;
        }
        // Menus show while the game clock stands still: fade on the real clock.
        fadeElapsed_ += static_cast<float>(world().time().unscaledDeltaTime());
        // With a fadeDuration of 0.1 and frames of 0.025 seconds the share runs 0.25, 0.5, 0.75, 1
        // and then stays at 1. The branch above has already taken a duration of 0, so this never
        // divides by it.
        tint_ = lerp(fadeFrom_, fadeTo_, clamp01(fadeElapsed_ / fadeDuration));
    }
    image->setTint(tint_);
}

}  // namespace platform
