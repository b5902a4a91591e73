#pragma once
// The running side of an animator: parameter values, the playing state (and the one being
// faded in), time, transitions, and per update the sampled pose and the events passed.
// It knows nothing of entities; AnimationTarget is where its output goes.
#include "platform/animation/animation_target.h"
#include "platform/animation/controller.h"
#include "platform/animation/pose.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FiredEvent {
    const AnimationEvent* event = nullptr;  // valid until the next update
    int state = -1;                         // the state of eventsController() whose clip holds it
};

class AnimatorStateMachine {
  public:
    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    // Swapping keeps the values of parameters with the same name and type; the machine goes
    // on in the same-named state at the same normalised time if the new controller has one,
    // else it starts the new default state from 0. A cross-fade in progress is dropped.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. Unknown names and wrong types do nothing, return false and log once.
    bool setTrigger(std::string_view name);
    bool resetTrigger(std::string_view name);
    bool setBool(std::string_view name, bool value);
    bool setFloat(std::string_view name, float value);
    bool setInteger(std::string_view name, int value);
    bool getBool(std::string_view name) const;  // bools and triggers
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Plays a state at once (no cross-fade). Without a time it keeps playing when already in
    // that state and starts from 0 otherwise; with a time it (re)starts there, so time 0
    // restarts and fires the time-0 events again. Unknown states log and return false.
    bool play(std::string_view state);
    bool play(std::string_view state, float normalizedTime);
    // Cross-fades from the current state to `state` over `seconds`.
    bool crossFade(std::string_view state, float seconds, float normalizedOffset = 0);

    // Multiplies every state's speed: 0 holds the pose (and the transitions), 1 resumes.
    void setSpeed(float speed);
    float speed() const { return speed_; }

    // The state playing (during a cross-fade still the one fading out); "" without controller.
    std::string_view currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    // Elapsed time of the current state in lengths of its clip; goes past 1 (2.5 after two
    // and a half loops, or 1.5 when a one-shot clip has been over for half its length).
    float normalizedTime() const;
    bool isInTransition() const { return inTransition_; }
    std::string_view nextStateName() const;  // "" when not in a transition
    float transitionProgress() const;        // 0..1, 0 when not in a transition

    // Advances by dt seconds (of the clock the animator runs on) times the speed, takes the
    // transitions whose time comes, and samples the pose. Events whose time was passed are in
    // events(), in order; one pass of an event's time fires it once.
    void update(float dt);

    const Pose& pose() const { return pose_; }
    const std::vector<FiredEvent>& events() const { return events_; }
    // The controller the events of the last update belong to (the controller may have been
    // swapped since).
    const std::shared_ptr<const AnimatorController>& eventsController() const {
        return eventsController_;
    }

    // Writes the pose, then fires the events (of the last update) through the target.
    void applyTo(AnimationTarget& target) const;

  private:
    struct Playback {
        int state = -1;
        double time = 0;            // seconds into the clip, not wrapped
        bool entryPending = false;  // the entry moment's events are still to fire
    };
    struct ParamValue {
        bool flag = false;
        float number = 0;
        int integer = 0;
    };
    struct Stamped {
        double at;
        FiredEvent event;
    };

    const ControllerState& stateOf(const Playback& p) const;
    double lengthOf(const Playback& p) const;
    double rateOf(const Playback& p) const;
    void enter(Playback& p, int state, double normalizedTime);
    void advance(Playback& p, double seconds, double stamp);
    bool conditionsHold(const Transition& t) const;
    bool allowed(const Transition& t) const;
    int findConditionTransition() const;
    int findExitTransition(double remaining, double& wait) const;
    void startTransition(int transition);
    void samplePose();
    void sampleInto(const Playback& p, float weight, bool blend);
    int parameterIndex(std::string_view name, ParameterType type, bool allowTrigger) const;
    void report(const std::string& problem) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> params_;
    Playback current_;
    Playback next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0;
    double transitionDuration_ = 0;
    float speed_ = 1;
    Pose pose_;
    std::vector<FiredEvent> events_;
    std::shared_ptr<const AnimatorController> eventsController_;
    std::vector<Stamped> stamped_;
    mutable std::vector<std::string> reported_;
};

}  // namespace platform
