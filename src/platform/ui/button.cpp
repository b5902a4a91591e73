/*
 * Registers the button's fields and its click operation, and counts a click before running its
 * calls, so those calls already see the new count.
 */
#include "platform/ui/button.h"

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/ui/selectable_fields.h"

namespace platform {

QUIMBY_COMPONENT(Button, t) {
    describeSelectable(t);
    QUIMBY_FIELDS(t, onClick);
    QUIMBY_OPS(t, click);
}

void Button::click() {
    if (!isInteractable()) return;
    ++clicks_;
    invokeCalls(onClick, {}, *this, "onClick");
}

}  // namespace platform
