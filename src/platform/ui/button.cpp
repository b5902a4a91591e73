#include "platform/ui/button.h"

#include "platform/core/registry.h"
#include "platform/core/field_codec.h"
#include "platform/ui/selectable_fields.h"

namespace platform {

QUIMBY_COMPONENT(Button, t) {
    describeSelectable(t);
    t.field("onClick", &Button::onClick).op("click", &Button::click);
}

void Button::click() {
    if (!isInteractable()) return;
    ++clicks_;
    invokeCalls(onClick, {}, *this, "onClick");
}

}  // namespace platform
