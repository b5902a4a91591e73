#include "spinner.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

// Fields and operations go by their member's name: "speed", "paused", "reverse".
QUIMBY_COMPONENT(Spinner, t) {
    QUIMBY_FIELDS(t, paused);
    QUIMBY_FIELDS(t, speed).range(-720.f, 720.f);  // .range() limits the field named last
    QUIMBY_OPS(t, reverse);
    // Only when it must run before or after other components: a value from
    // platform/core/frame_order.h, added there next to its neighbours, e.g.
    // t.executionOrder(platform::frame_order::kJumpClock + 1);
}

void Spinner::update() {
    if (paused) return;
    const float dt = static_cast<float>(world().time().deltaTime());
    entity().setLocalRotation(entity().localRotation() + speed * dt);
}
