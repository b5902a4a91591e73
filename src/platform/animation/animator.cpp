/*
 * Connects the animation state machine to entities. An enabled Animator joins its world's
 * AnimatorSystem, which on every afterUpdate picks the animators still registered and active and
 * has each advance its machine and apply the result to its entity. Disabling takes it off the list
 * again. The registered_ flag is shared by both classes and mirrors membership of that list.
 */
#include "platform/animation/animator.h"

#include "platform/animation/entity_target.h"
#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

#include <algorithm>

namespace platform {

QUIMBY_COMPONENT(Animator, t) {
    QUIMBY_FIELDS(t, controller, updateMode, keepStateOnDisable);
    QUIMBY_OPS(t, setTrigger, resetTrigger);
    // play is overloaded: buttons and events get the form that keeps a running state.
    using PlayByName = void (Animator::*)(const std::string&);
    t.op("play", static_cast<PlayByName>(&Animator::play));
}

namespace {

// Runs during static initialization, so the installer is registered without a call from game code;
// the bool exists only to trigger it.
[[maybe_unused]] const bool installed =
    registerSystemInstaller("animation", frame_order::kAnimationSystem,
                            [](World& w, const RunSettings&) { w.addSystem<AnimatorSystem>(); });

}  // namespace

void Animator::setController(const AnimationSet& set) {
    // Kept in the field as well, because onDisable reloads the machine from it.
    controller = set;
    machine_.setController(set.controller);
}

void Animator::awake() {
    machine_.setController(controller.controller);
}

void Animator::onEnable() {
    if (AnimatorSystem* system = world().system<AnimatorSystem>()) {
        system->add(*this);
    } else {
        logLine("Animator on '" + entity().name() +
                "': the world has no AnimatorSystem, so it will not play");
    }
}

void Animator::onDisable() {
    if (AnimatorSystem* system = world().system<AnimatorSystem>()) system->remove(*this);
    if (!keepStateOnDisable) {
        machine_.setController(nullptr);  // forgets parameters and state
        machine_.setController(controller.controller);
    }
}

void Animator::advance(double gameDelta, double realDelta) {
    double dt = updateMode == AnimatorUpdateMode::UnscaledTime ? realDelta : gameDelta;
    machine_.update(static_cast<float>(dt));
    std::string label = "on '" + entity().name() + "'";
    if (!controller.path.empty()) label += " (" + controller.path + ")";
    EntityTarget target(entity(), label, reported_);
    machine_.applyTo(target);
}

void AnimatorSystem::add(Animator& animator) {
    // A second add must not list the animator twice, or it would advance twice a frame.
    if (animator.registered_) return;
    animator.registered_ = true;
    animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
    if (!animator.registered_) return;
    animator.registered_ = false;
    // Erase-remove keeps the order of the others, so animators advance in the order they were
    // enabled.
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator),
                     animators_.end());
}

void AnimatorSystem::afterUpdate(World& world) {
    const Time& time = world.time();
    // Animations switch entities and components on and off, which adds and removes
    // animators: run over a copy, skipping those that left.
    std::vector<Animator*> running = animators_;
    // An animator that first joins during this loop is not in the copy and advances from the next
    // pass on.
    for (Animator* a : running)
        if (a->registered_ && a->isActiveAndEnabled())
            a->advance(time.deltaTime(), time.unscaledDeltaTime());
}

}  // namespace platform
