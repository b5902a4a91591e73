#include "level/activeMe.h"

#include "platform/animation/animator.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(activeMe, t) {
    QUIMBY_FIELDS(t, reversible, animar, anim);
    QUIMBY_OPS(t, activeMeAction);
}

void activeMe::start() {
    anim = getComponent<platform::Animator>();
    if (anim && !reversible) anim->setSpeed(0);
}

void activeMe::activeMeAction() {
    if (anim && animar && !reversible) anim->setSpeed(1);
}

}  // namespace quimby
