/*
 * Turns the two arrow operations into the animator triggers "der" and "izq"; without an animator
 * they do nothing.
 */
#include "progression/wardrobeLogic.h"

#include "platform/animation/animator.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"

namespace quimby {

QUIMBY_COMPONENT(wardrobeLogic, t) {
    QUIMBY_FIELDS(t, anim);
    QUIMBY_OPS(t, derecha, izq);
}

void wardrobeLogic::awake() {
    // An animator already set in the content is kept.
    if (!anim) anim = getComponent<platform::Animator>();
}

void wardrobeLogic::derecha() {
    if (anim) anim->setTrigger("der");
}

void wardrobeLogic::izq() {
    if (anim) anim->setTrigger("izq");
}

}  // namespace quimby
