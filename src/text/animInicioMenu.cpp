/*
 * Replays the panel's entrance from onEnable with the animator that start looks up; started_ keeps
 * an enable that comes before start silent.
 */
#include "text/animInicioMenu.h"

#include "platform/animation/animator.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "text/introAnimation.h"

namespace quimby {

QUIMBY_COMPONENT(animInicioMenu, t) {
    QUIMBY_FIELDS(t, anim);
}

void animInicioMenu::start() {
    anim = entity().getComponent<platform::Animator>();
    started_ = true;
}

void animInicioMenu::onEnable() {
    if (started_ && anim) anim->play(introAnimation::panel::kEntrance, 0);
}

}  // namespace quimby
