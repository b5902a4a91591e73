/*
 * Turns presses from several pointers into one held state and tells the registered calls and code
 * listeners when it changes. The pointer methods keep the press count, and setHeld reports only a
 * real flip, so a second finger or a repeated cancel stays silent.
 */
#include "platform/ui/pointer_button.h"

#include <algorithm>

#include "platform/core/registry.h"

namespace platform {

QUIMBY_COMPONENT(PointerButton, t) {
    QUIMBY_FIELDS(t, interactable, onDown, onUp);
}

void PointerButton::addListener(const Object& owner, Listener listener) {
    listeners_.push_back({owner.lifeToken(), std::move(listener)});
}

void PointerButton::pointerDown(const PointerEvent&) {
    if (!interactable) return;
    ++presses_;
    setHeld(true);
}

void PointerButton::pointerUp(const PointerEvent&) {
    // A release may follow a press refused while interactable was false, or a cancel; the count
    // must not go negative.
    if (presses_ == 0) return;
    // Two fingers on one button: held until the last one lets go.
    if (--presses_ == 0) setHeld(false);
}

void PointerButton::pointerCancel() {
    presses_ = 0;
    setHeld(false);
}

void PointerButton::onDisable() {
    pointerCancel();
}

void PointerButton::setHeld(bool held) {
    if (held == held_) return;
    held_ = held;
    invokeCalls(held ? onDown : onUp, held, *this, held ? "onDown" : "onUp");
    std::erase_if(listeners_, [](const Entry& e) { return !*e.life; });
    std::vector<Entry> copy = listeners_;  // a listener may add another
    // Life is checked again per entry, as an earlier listener may have destroyed a later one's
    // owner.
    for (const Entry& e : copy)
        if (*e.life) e.fn(held);
}

}  // namespace platform
