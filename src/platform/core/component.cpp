/*
 * Forwards a component's requests to its world and to that world's scheduler, passing the
 * component along as owner so that its work can be stopped as a group. The world is reached
 * through entity_, so these calls need a component already attached to an entity.
 */
#include "platform/core/component.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace platform {

World& Component::world() const {
    return entity_->world();
}

const std::string& Component::typeName() const {
    // Static because a reference to it is returned.
    static const std::string unregistered = "(unregistered component)";
    return type_ ? type_->name : unregistered;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before the world is told, so the world sees the new state. Setting the same
    // value again notifies nobody.
    enabled_ = enabled;
    world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && entity_->activeInHierarchy();
}

// Returns 0 when nothing was started.
SequenceId Component::startSequence(Sequence sequence) {
    // A sequence asked for on an inactive entity does not run, as it would stop at once.
    if (!entity_->activeInHierarchy()) return 0;
    return world().scheduler().start(std::move(sequence), this);
}

void Component::stopSequence(SequenceId id) {
    world().scheduler().stop(id);
}

void Component::stopAllSequences() {
    world().scheduler().stopAllOf(this);
}

InvokeId Component::invoke(double delay, std::function<void()> fn, bool realTime) {
    return world().scheduler().invoke(delay, 0, realTime, this, std::move(fn));
}

InvokeId Component::invokeRepeating(double delay, double period, std::function<void()> fn,
                                    bool realTime) {
    // invoke above passes period 0 for a single call, so a zero or negative period is replaced by
    // one fixed step to keep the call repeating.
    return world().scheduler().invoke(delay, period > 0 ? period : Time::kFixedStep, realTime, this,
                                      std::move(fn));
}

void Component::cancelInvoke(InvokeId id) {
    world().scheduler().cancelInvoke(id);
}

void Component::cancelAllInvokes() {
    world().scheduler().cancelInvokesOf(this);
}

}  // namespace platform
