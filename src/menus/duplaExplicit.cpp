/*
 * Rewrites its own button's four navigation targets at every physics step, once a first delayed
 * call has run. Up and down are searched for again each time, so a neighbour shown or hidden
 * during play is picked up at the next step; left and right are fixed.
 */
#include "menus/duplaExplicit.h"

#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace quimby {

QUIMBY_COMPONENT(duplaExplicit, t) {
    QUIMBY_FIELDS(t, mainButton, mainButtonDown, right, left);
    QUIMBY_OPS(t, LateStart, ActualizarNavegacion);
}

namespace {
// List order is priority: with the first button hidden and the second and third showing, the
// second wins. Null means that direction leads nowhere.
platform::Entity* firstShowing(const std::vector<platform::Ref<platform::Button>>& buttons) {
    for (const auto& button : buttons)
        if (button && button->entity().activeInHierarchy()) return &button->entity();
    return nullptr;
}

// Unlike firstShowing, this does not ask whether the button is showing.
platform::Entity* entityOf(const platform::Ref<platform::Button>& button) {
    return button ? &button->entity() : nullptr;
}
}  // namespace

void duplaExplicit::start() {
    invoke(kLateStart, [this] { LateStart(); });
}

void duplaExplicit::LateStart() {
    started_ = true;
    ActualizarNavegacion();
}

void duplaExplicit::fixedUpdate() {
    if (started_) ActualizarNavegacion();
}

void duplaExplicit::ActualizarNavegacion() {
    auto* own = getComponent<platform::Button>();
    if (!own) return;
    own->navigation = platform::NavigationMode::Explicit;
    own->selectOnUp = firstShowing(mainButton);
    own->selectOnDown = firstShowing(mainButtonDown);
    own->selectOnLeft = entityOf(left);
    own->selectOnRight = entityOf(right);
}

}  // namespace quimby
