/*
 * Finds changes of isOn by comparing it with notified_, the value last reported to the listeners.
 * setIsOn, clicks and the frame updates share that comparison, so a direct write to the field is
 * reported too.
 */
#include "platform/ui/toggle.h"

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/ui/selectable_fields.h"

namespace platform {

QUIMBY_COMPONENT(Toggle, t) {
    describeSelectable(t);
    QUIMBY_FIELDS(t, isOn, graphic, onValueChanged);
    QUIMBY_OPS(t, setIsOn, toggle);
}

void Toggle::awake() {
    Selectable::awake();
    notified_ = isOn;
}

void Toggle::notifyIfChanged() {
    if (isOn == notified_) return;
    // Stored before the calls run, so a call that sets the same value again does not notify a
    // second time.
    notified_ = isOn;
    invokeCalls(onValueChanged, isOn, *this, "onValueChanged");
}

void Toggle::setIsOn(bool on) {
    isOn = on;
    notifyIfChanged();
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    notified_ = on;
}

void Toggle::submit() {
    if (isInteractable()) toggle();
}

void Toggle::pointerClick(const PointerEvent&) {
    if (isInteractable()) toggle();
}

void Toggle::update() {
    notifyIfChanged();
}

void Toggle::lateUpdate() {
    notifyIfChanged();
    if (Entity* g = graphic.get())
        if (g->activeSelf() != isOn) g->setActive(isOn);
    Selectable::lateUpdate();
}

}  // namespace platform
