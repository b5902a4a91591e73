/*
 * Breaks the block on a qualifying contact: onCollisionEnter checks the other collider's tag and
 * hands over to romper, which works on the components that start looked up. Each of the three may
 * be absent, and the rest of the break still runs.
 */
#include "level/rompibleTntLogic.h"

#include "level/trapAnimation.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"

namespace quimby {

QUIMBY_COMPONENT(rompibleTntLogic, t) {
    QUIMBY_FIELDS(t, audio, anim, collider);
    QUIMBY_OPS(t, romper);
}

void rompibleTntLogic::start() {
    audio = getComponent<platform::AudioSource>();
    anim = getComponent<platform::Animator>();
    collider = getComponent<platform::BoxCollider>();
    if (collider) collider->setEnabled(true);
}

bool rompibleTntLogic::breaksOn(const std::string& tag) {
    return tag == "dinamita" || tag == "Death";
}

void rompibleTntLogic::onCollisionEnter(const platform::Collision& contact) {
    if (contact.other && breaksOn(contact.other->tag())) romper();
}

void rompibleTntLogic::romper() {
    if (audio) audio->play();
    if (anim) anim->setTrigger(trapAnimation::tnt::kGo);
    // No flag records the break: the disabled collider alone keeps later contacts from repeating
    // it.
    if (collider) collider->setEnabled(false);
}

}  // namespace quimby
