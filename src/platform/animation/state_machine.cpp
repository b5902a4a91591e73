/*
 * Plays the states of a controller over time and turns them into a pose and a time-ordered list of
 * events. update() cuts the time it is given at the points where transitions start or end and
 * hands each piece to advance(), which moves a playback on and stamps the events passed. It then
 * sorts those events and samples the pose. current_ is the state playing; next_ has meaning only
 * while inTransition_ is true. Parameters set between updates are read by the transition
 * conditions and by a state's speed. applyTo() hands the last results to a target.
 */
#include "platform/animation/state_machine.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Guards against content that would loop forever within one update (clips of tiny length,
// chains of instant transitions); far above anything a real frame needs.
constexpr int kMaxStepsPerUpdate = 64;
constexpr double kMaxPassesPerUpdate = 1000;

}  // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

void AnimatorStateMachine::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        if (std::string problem = controller->problem(); !problem.empty()) {
            logLine("Animator (" + controller->source + "): cannot be used: " + problem);
            // A controller with a problem is treated as none at all, so the one running until now
            // is dropped too.
            controller = nullptr;
        }
    }
    // old stays alive until the end of this method, because its parameter names, state name and
    // clip length are still needed to carry things over.
    std::shared_ptr<const AnimatorController> old = std::move(controller_);
    controller_ = std::move(controller);
    std::vector<ParamValue> oldParams = std::move(params_);
    params_.clear();
    inTransition_ = false;
    if (!controller_) {
        // State -1 marks that nothing is playing; the other methods test for it before looking up
        // a state.
        current_ = {};
        pose_.reset(0);
        return;
    }
    for (const ParameterDef& def : controller_->parameters) {
        ParamValue v{def.defaultBool, def.defaultFloat, def.defaultInt};
        if (old) {
            int i = old->findParameter(def.name);
            if (i >= 0 && old->parameters[static_cast<std::size_t>(i)].type == def.type)
                v = oldParams[static_cast<std::size_t>(i)];
        }
        params_.push_back(v);
    }
    // Carries the position over as a fraction of the clip: 0.5 s into a 2 s clip is 0.25, which
    // becomes 1 s in a 4 s clip. entryPending goes along, so entry events that have fired do not
    // fire again and those still due are not lost.
    int same = -1;
    double normalized = 0;
    bool pending = true;
    if (old && current_.state >= 0) {
        const ControllerState& was = old->states[static_cast<std::size_t>(current_.state)];
        same = controller_->findState(was.name);
        normalized = current_.time / was.clip->length;
        pending = current_.entryPending;
    }
    if (same >= 0) {
        current_.state = same;
        current_.time = normalized * lengthOf(current_);
        current_.entryPending = pending;
    } else {
        enter(current_, controller_->defaultState, 0);
    }
    // The slots belong to the new bindings and stay unwritten until the next update. events_ is
    // left alone, and eventsController_ keeps what it points into alive.
    pose_.reset(controller_->bindings.size());
}

// --- parameters ---------------------------------------------------------------------------

void AnimatorStateMachine::report(const std::string& problem) const {
    // The whole text is the key, so the same problem is logged once in the life of this machine,
    // even after a controller swap.
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    std::string who = controller_ ? controller_->source : std::string("no controller");
    logLine("Animator (" + who + "): " + problem);
}

// Returns the index into both controller_->parameters and params_, which run in parallel, or -1
// after reporting. allowTrigger lets getBool() read a trigger, while setBool() cannot write one.
int AnimatorStateMachine::parameterIndex(std::string_view name, ParameterType type,
                                         bool allowTrigger) const {
    if (!controller_) {
        report("no parameter '" + std::string(name) + "': the animator has no controller");
        return -1;
    }
    int i = controller_->findParameter(name);
    if (i < 0) {
        report("no parameter '" + std::string(name) + "'");
        return -1;
    }
    ParameterType actual = controller_->parameters[static_cast<std::size_t>(i)].type;
    if (actual != type && !(allowTrigger && actual == ParameterType::Trigger)) {
        report("parameter '" + std::string(name) + "' is a " +
               std::string(parameterTypeName(actual)) + ", not a " +
               std::string(parameterTypeName(type)));
        return -1;
    }
    return i;
}

bool AnimatorStateMachine::setTrigger(std::string_view name) {
    int i = parameterIndex(name, ParameterType::Trigger, false);
    if (i >= 0) params_[static_cast<std::size_t>(i)].flag = true;
    return i >= 0;
}

bool AnimatorStateMachine::resetTrigger(std::string_view name) {
    int i = parameterIndex(name, ParameterType::Trigger, false);
    if (i >= 0) params_[static_cast<std::size_t>(i)].flag = false;
    return i >= 0;
}

bool AnimatorStateMachine::setBool(std::string_view name, bool value) {
    int i = parameterIndex(name, ParameterType::Bool, false);
    if (i >= 0) params_[static_cast<std::size_t>(i)].flag = value;
    return i >= 0;
}

bool AnimatorStateMachine::setFloat(std::string_view name, float value) {
    // Refused before the lookup: an infinite value in a speed parameter would send the playback
    // time to infinity.
    if (!std::isfinite(value)) {
        report("parameter '" + std::string(name) + "' cannot take a value that is not finite");
        return false;
    }
    int i = parameterIndex(name, ParameterType::Float, false);
    if (i >= 0) params_[static_cast<std::size_t>(i)].number = value;
    return i >= 0;
}

bool AnimatorStateMachine::setInteger(std::string_view name, int value) {
    int i = parameterIndex(name, ParameterType::Int, false);
    if (i >= 0) params_[static_cast<std::size_t>(i)].integer = value;
    return i >= 0;
}

bool AnimatorStateMachine::getBool(std::string_view name) const {
    int i = parameterIndex(name, ParameterType::Bool, true);
    return i >= 0 && params_[static_cast<std::size_t>(i)].flag;
}

float AnimatorStateMachine::getFloat(std::string_view name) const {
    int i = parameterIndex(name, ParameterType::Float, false);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].number : 0.0f;
}

int AnimatorStateMachine::getInteger(std::string_view name) const {
    int i = parameterIndex(name, ParameterType::Int, false);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].integer : 0;
}

bool AnimatorStateMachine::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name) >= 0;
}

// --- playing ------------------------------------------------------------------------------

const ControllerState& AnimatorStateMachine::stateOf(const Playback& p) const {
    return controller_->states[static_cast<std::size_t>(p.state)];
}

double AnimatorStateMachine::lengthOf(const Playback& p) const {
    return stateOf(p).clip->length;
}

// Clip seconds per second of animator time. speed_ is not part of it, since update() has already
// scaled dt by it. A negative parameter counts as 0, so it cannot turn time backwards.
double AnimatorStateMachine::rateOf(const Playback& p) const {
    const ControllerState& s = stateOf(p);
    double rate = s.speed;
    if (s.speedParameter >= 0)
        rate *= std::max(0.0f, params_[static_cast<std::size_t>(s.speedParameter)].number);
    return rate;
}

void AnimatorStateMachine::enter(Playback& p, int state, double normalizedTime) {
    // The state must be set first, because lengthOf() looks up the clip through it.
    p.state = state;
    p.time = normalizedTime * lengthOf(p);
    p.entryPending = true;
}

bool AnimatorStateMachine::play(std::string_view state) {
    // During a cross-fade this shortcut is skipped, so even naming the state that is fading out
    // ends the fade and restarts that state from 0.
    if (controller_ && current_.state >= 0 && !inTransition_ && isInState(state)) return true;
    return play(state, 0);
}

bool AnimatorStateMachine::play(std::string_view state, float normalizedTime) {
    int i = controller_ ? controller_->findState(state) : -1;
    if (i < 0) {
        report("cannot play '" + std::string(state) + "': no such state");
        return false;
    }
    // A bad time is reported but does not stop the call: the state starts from 0 and the result is
    // true. Values above 1 are taken as they are.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) {
        report("cannot play '" + std::string(state) + "' at a negative normalised time");
        normalizedTime = 0;
    }
    inTransition_ = false;
    enter(current_, i, normalizedTime);
    return true;
}

bool AnimatorStateMachine::crossFade(std::string_view state, float seconds,
                                     float normalizedOffset) {
    int i = controller_ ? controller_->findState(state) : -1;
    if (i < 0) {
        report("cannot cross-fade to '" + std::string(state) + "': no such state");
        return false;
    }
    // Written as a negation so that NaN also ends up here, along with 0 and negative durations.
    if (!(seconds > 0)) return play(state, normalizedOffset);
    // A fade started during another fade goes on from the state that was fading in.
    if (inTransition_) current_ = next_;
    // Must follow the copy above, as it overwrites next_. Unlike in play(), the offset is held to
    // 0..1.
    enter(next_, i, std::clamp(normalizedOffset, 0.0f, 1.0f));
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = seconds;
    return true;
}

void AnimatorStateMachine::setSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        report("speed " + std::to_string(speed) + " is not a speed of 0 or more; using 0");
        speed = 0;
    }
    speed_ = speed;
}

std::string_view AnimatorStateMachine::currentStateName() const {
    return controller_ && current_.state >= 0 ? std::string_view(stateOf(current_).name)
                                              : std::string_view();
}

std::string_view AnimatorStateMachine::nextStateName() const {
    return controller_ && inTransition_ ? std::string_view(stateOf(next_).name)
                                        : std::string_view();
}

float AnimatorStateMachine::normalizedTime() const {
    if (!controller_ || current_.state < 0) return 0;
    return static_cast<float>(current_.time / lengthOf(current_));
}

float AnimatorStateMachine::transitionProgress() const {
    if (!inTransition_ || transitionDuration_ <= 0) return 0;
    return static_cast<float>(std::min(1.0, transitionElapsed_ / transitionDuration_));
}

// --- transitions --------------------------------------------------------------------------

bool AnimatorStateMachine::conditionsHold(const Transition& t) const {
    // All conditions must hold; with an empty list the answer is true. Nothing is changed here, so
    // testing a transition does not use up its triggers.
    for (const Condition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
        bool isInt = controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                     ParameterType::Int;
        // Used for floats only. Ints are compared with c.value as ints, since float cannot tell
        // large neighbours such as 16777216 and 16777217 apart.
        float number = isInt ? static_cast<float>(v.integer) : v.number;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::TriggerSet:
            case ConditionMode::IsTrue:
                holds = v.flag;
                break;
            case ConditionMode::IsFalse:
                holds = !v.flag;
                break;
            case ConditionMode::Greater:
                holds = isInt ? v.integer > c.value : number > c.threshold;
                break;
            case ConditionMode::Less:
                holds = isInt ? v.integer < c.value : number < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v.integer == c.value;
                break;
            case ConditionMode::NotEquals:
                holds = v.integer != c.value;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool AnimatorStateMachine::allowed(const Transition& t) const {
    // Without this, an any-state transition whose conditions stay true would restart its own
    // target again and again. Transitions listed in the state itself are not held back.
    if (t.from == kAnyState && t.to == current_.state && !t.canTransitionToSelf) return false;
    return conditionsHold(t);
}

int AnimatorStateMachine::findConditionTransition() const {
    // The first match wins: any-state transitions come before the state's own, each list in its
    // stored order.
    for (const std::vector<int>* list :
         {&controller_->anyStateTransitions, &stateOf(current_).transitions}) {
        for (int i : *list) {
            const Transition& t = controller_->transitions[static_cast<std::size_t>(i)];
            if (!t.hasExitTime && allowed(t)) return i;
        }
    }
    return -1;
}

// The exit-time transition whose point comes first within `remaining` seconds; `wait` gets
// the seconds until it. Below 1 an exit time comes once a loop (0.8, 1.8, ...), from 1 on it
// comes once.
int AnimatorStateMachine::findExitTransition(double remaining, double& wait) const {
    double rate = rateOf(current_);
    // A state that stands still reaches no exit point, and the rate is a divisor below.
    if (rate <= 0) return -1;
    double length = lengthOf(current_);
    // The window runs from n0 to n1, both counted in clip lengths since the state began.
    double n0 = current_.time / length;
    double n1 = (current_.time + remaining * rate) / length;
    int best = -1;
    double bestPoint = 0;
    for (const std::vector<int>* list :
         {&controller_->anyStateTransitions, &stateOf(current_).transitions}) {
        for (int i : *list) {
            const Transition& t = controller_->transitions[static_cast<std::size_t>(i)];
            if (!t.hasExitTime || !allowed(t)) continue;
            double point = t.exitTime;
            // Picks the next loop's point after n0. For exit time 0.8, n0 = 0.5 gives 0.8 and n0 =
            // 1.3 gives 1.8. Exactly on the point, n0 = 0.8, it gives 1.8, so the same pass is not
            // taken twice.
            if (t.exitTime < 1) point += std::max(0.0, std::floor(n0 - t.exitTime) + 1);
            // The start is excluded and the end included, so windows that follow one another
            // neither miss a point nor meet it twice. An exit time of 1 or more is out for good
            // once n0 has reached it.
            if (point <= n0 || point > n1) continue;
            // On a tie the transition found first stays.
            if (best < 0 || point < bestPoint) {
                best = i;
                bestPoint = point;
            }
        }
    }
    // Back from clip lengths to animator seconds: point 0.8 in a 2 s clip at time 1 s and rate 2
    // is (1.6 - 1) / 2 = 0.3 s away. The clamp absorbs rounding, so the caller never gets a
    // negative wait or one beyond the time left.
    if (best >= 0) wait = std::clamp((bestPoint * length - current_.time) / rate, 0.0, remaining);
    return best;
}

void AnimatorStateMachine::startTransition(int index) {
    const Transition& t = controller_->transitions[static_cast<std::size_t>(index)];
    // Triggers are used up here, when a transition really starts. One that no transition has used
    // stays set for later updates, and one shared by two transitions serves only the first.
    for (const Condition& c : t.conditions)
        if (c.mode == ConditionMode::TriggerSet)
            params_[static_cast<std::size_t>(c.parameter)].flag = false;
    // A relative duration is a share of the outgoing clip's length, so it must be worked out
    // before current_ can change: 0.25 of a 2 s clip is 0.5 s, whatever the state's rate.
    double duration = t.fixedDuration ? t.duration : t.duration * lengthOf(current_);
    // With no duration the target replaces current_ at once and next_ is not touched.
    if (duration <= 0) {
        inTransition_ = false;
        enter(current_, t.to, t.offset);
        return;
    }
    enter(next_, t.to, t.offset);
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = duration;
}

// --- time and events ----------------------------------------------------------------------

// Moves a playback on by `seconds` of animator time and collects the events passed: every
// pass of an event's time in (start, end], or [start, end] for the moment a state is entered.
void AnimatorStateMachine::advance(Playback& p, double seconds, double stamp) {
    const ControllerState& s = stateOf(p);
    double rate = rateOf(p);
    double length = s.clip->length;
    double t0 = p.time;
    double t1 = t0 + seconds * rate;
    // Right after entry the start counts as part of the window, so an event at the very entry time
    // fires.
    bool closed = p.entryPending;
    for (const AnimationEvent& e : s.clip->events) {
        double kMin = 0;
        double kMax = 0;
        if (s.loop) {
            // k numbers the loops. For a 1 s clip going from 0.5 to 2.5 with an event at 0.25, q0
            // is 0.25, so kMin is 1 and kMax is 2: it fires at 1.25 and 2.25. With q0 exactly 0,
            // ceil keeps pass 0 on entry and floor + 1 skips it otherwise. The lower limit of 0
            // rules out loops before the first.
            double q0 = (t0 - e.time) / length;
            kMin = std::max(0.0, closed ? std::ceil(q0) : std::floor(q0) + 1);
            kMax = std::floor((t1 - e.time) / length);
            kMax = std::min(kMax, kMin + kMaxPassesPerUpdate - 1);
        } else {
            // A one-shot clip has a single pass; kMin and kMax stay 0, so the loop below runs
            // once.
            bool passed = (closed ? t0 <= e.time : t0 < e.time) && e.time <= t1;
            if (!passed) continue;
        }
        for (double k = kMin; k <= kMax; ++k) {
            double at = e.time + k * length;
            // Turns clip time into animator time since the update began, so events from two states
            // with different rates can be sorted together. At rate 0 only an entry event gets
            // here, and it happens at stamp itself.
            double when = rate > 0 ? stamp + (at - t0) / rate : stamp;
            stamped_.push_back({when, {&e, p.state}});
        }
    }
    // Left unwrapped on purpose: exit times and normalizedTime() count loops from it. sampleInto()
    // does the wrapping.
    p.time = t1;
    p.entryPending = false;
}

void AnimatorStateMachine::update(float dt) {
    events_.clear();
    stamped_.clear();
    // Set before the early return and held through later swaps, because the fired events point
    // into this controller's clips.
    eventsController_ = controller_;
    if (!controller_ || current_.state < 0) return;
    // A negative or non-finite dt counts as no time. The loop is then skipped, but pending entry
    // events still fire and the pose is still sampled.
    double remaining = std::isfinite(dt) && dt > 0 ? static_cast<double>(dt) * speed_ : 0.0;
    double stamp = 0;
    // Condition transitions are looked at once per moment of animator time, so instant
    // transitions cannot chase each other forever within one update.
    double checkedAt = -1;
    for (int step = 0; step < kMaxStepsPerUpdate && remaining > 0; ++step) {
        if (inTransition_) {
            // Both states play on during a fade, for no longer than the fade has left. Conditions
            // and exit times are not looked at until it ends, so a trigger set meanwhile waits.
            double d = std::min(remaining, transitionDuration_ - transitionElapsed_);
            advance(current_, d, stamp);
            advance(next_, d, stamp);
            transitionElapsed_ += d;
            remaining -= d;
            stamp += d;
            if (transitionElapsed_ < transitionDuration_) break;
            // The incoming state takes over with the time it has already played, and the loop goes
            // on with whatever time is left.
            current_ = next_;
            inTransition_ = false;
            continue;
        }
        // checkedAt starts below 0, so the first round always checks. After an instant transition
        // stamp has not moved, so the new state's conditions wait until some time has passed.
        if (checkedAt < stamp) {
            checkedAt = stamp;
            int t = findConditionTransition();
            if (t >= 0) {
                startTransition(t);
                continue;
            }
        }
        double wait = 0;
        int t = findExitTransition(remaining, wait);
        // No exit point lies within the time left, so all of it goes to the current state.
        if (t < 0) {
            advance(current_, remaining, stamp);
            stamp += remaining;
            remaining = 0;
            break;
        }
        // Play exactly up to the exit point, so that events up to and including it fire, then
        // leave; the rest of the time goes to what the transition starts.
        advance(current_, wait, stamp);
        remaining -= wait;
        stamp += wait;
        startTransition(t);
    }
    if (remaining > 0) {  // only after kMaxStepsPerUpdate: let time pass without transitions
        if (inTransition_) {
            // The incoming state moves only to the end of the fade. If that end is reached, the
            // next update with time to spend finds d = 0 and completes the switch.
            double d = std::min(remaining, transitionDuration_ - transitionElapsed_);
            advance(next_, d, stamp);
            transitionElapsed_ += d;
        }
        advance(current_, remaining, stamp);
    }
    // A state entered with no time passing (held at speed 0) still fires its entry events.
    if (current_.entryPending) advance(current_, 0, stamp);
    // The same for a cross-fade begun while time stands still.
    if (inTransition_ && next_.entryPending) advance(next_, 0, stamp);

    // advance() collects all passes of one event before the next event, so the list is not yet in
    // time order. Being stable, the sort keeps the collecting order for equal times, with the
    // outgoing state's events before the incoming one's.
    std::stable_sort(stamped_.begin(), stamped_.end(),
                     [](const Stamped& a, const Stamped& b) { return a.at < b.at; });
    for (const Stamped& s : stamped_) events_.push_back(s.event);
    samplePose();
}

// --- pose ---------------------------------------------------------------------------------

void AnimatorStateMachine::sampleInto(const Playback& p, float weight, bool blend) {
    const ControllerState& s = stateOf(p);
    const AnimationClip& clip = *s.clip;
    double length = clip.length;
    // A looping 2 s clip at time 5 is sampled at 1; a one-shot clip holds its end.
    float t = static_cast<float>(s.loop ? std::fmod(p.time, length) : std::min(p.time, length));
    // Floats cross-fade; bools and sprites switch to the incoming state halfway.
    bool takeDiscrete = !blend || weight >= 0.5f;
    for (std::size_t i = 0; i < clip.floatTracks.size(); ++i) {
        // Track i of the clip writes to the slot named by entry i of the state's bindings, so the
        // two lists must match in order and length.
        auto slot = static_cast<std::size_t>(s.floatBindings[i]);
        float v = sampleTrack(clip.floatTracks[i], t);
        // Blends from what the outgoing state wrote: 10 towards 20 at weight 0.25 gives 12.5. A
        // property only the incoming state animates has nothing to blend with and takes its full
        // value at once.
        if (blend && pose_.written(slot))
            v = pose_.floatValue(slot) + (v - pose_.floatValue(slot)) * weight;
        pose_.setFloat(slot, v);
    }
    for (std::size_t i = 0; i < clip.boolTracks.size(); ++i) {
        auto slot = static_cast<std::size_t>(s.boolBindings[i]);
        // An unwritten slot is filled even before halfway, because the outgoing state has no value
        // for it.
        if (takeDiscrete || !pose_.written(slot))
            pose_.setBool(slot, sampleTrack(clip.boolTracks[i], t));
    }
    for (std::size_t i = 0; i < clip.spriteTracks.size(); ++i) {
        auto slot = static_cast<std::size_t>(s.spriteBindings[i]);
        if (takeDiscrete || !pose_.written(slot))
            pose_.setSprite(slot, sampleTrack(clip.spriteTracks[i], t));
    }
}

void AnimatorStateMachine::samplePose() {
    // Needed before sampling: sampleInto() takes a written slot as the outgoing state's value, so
    // marks left from the last update would blend in stale values. For the same reason current_
    // goes first and next_ second.
    pose_.clear();
    sampleInto(current_, 1, false);
    if (inTransition_) sampleInto(next_, transitionProgress(), true);
}

void AnimatorStateMachine::applyTo(AnimationTarget& target) const {
    // Writing a property (an entity switched off) or an event may swap the controller or
    // reset this machine: work on copies, and keep what they point into alive.
    std::shared_ptr<const AnimatorController> poseController = controller_;
    // Held separately, since after a swap the events still belong to the earlier controller.
    std::shared_ptr<const AnimatorController> keep = eventsController_;
    Pose pose = pose_;
    std::vector<FiredEvent> events = events_;
    // The pose goes out before the events, so an event handler finds the properties already
    // updated.
    if (poseController) applyPose(*poseController, pose, target);
    for (const FiredEvent& e : events) target.fireEvent(e.event->function, e.event->argument);
}

}  // namespace platform
