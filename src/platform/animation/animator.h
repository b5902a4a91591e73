#pragma once
// The Animator component: plays an animation set on its entity. Game code drives it with
// parameters (triggers, flags, numbers), play/crossFade and speed; the AnimatorSystem advances
// every enabled animator once a frame, after the frame updates and resumed sequences, and the
// animator writes its pose to the entity and its children and calls the events' operations.
#include "platform/animation/animation_set.h"
#include "platform/animation/state_machine.h"
#include "platform/core/component.h"
#include "platform/core/world_system.h"

#include <string>
#include <vector>

namespace platform {

// Which clock the animator runs on: menus and the result screen animate on the real clock
// because they show while the game clock is stopped.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<const char*, AnimatorUpdateMode> entries[] = {
        {"normal", AnimatorUpdateMode::Normal}, {"unscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

class Animator : public Component {
  public:
    // Configuration fields.
    AnimationSet controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Without it, switching the animator off (entity or component) forgets its state: it
    // comes back in the default state with default parameters.
    bool keepStateOnDisable = false;

    // Parameters; unknown names log once and do nothing.
    void setTrigger(const std::string& name) { machine_.setTrigger(name); }
    void resetTrigger(const std::string& name) { machine_.resetTrigger(name); }
    void setBool(const std::string& name, bool value) { machine_.setBool(name, value); }
    void setFloat(const std::string& name, float value) { machine_.setFloat(name, value); }
    void setInteger(const std::string& name, int value) { machine_.setInteger(name, value); }
    bool getBool(const std::string& name) const { return machine_.getBool(name); }
    float getFloat(const std::string& name) const { return machine_.getFloat(name); }
    int getInteger(const std::string& name) const { return machine_.getInteger(name); }

    // States: play keeps a running state, play with a time (re)starts it there.
    void play(const std::string& state) { machine_.play(state); }
    void play(const std::string& state, float normalizedTime) {
        machine_.play(state, normalizedTime);
    }
    void crossFade(const std::string& state, float seconds) { machine_.crossFade(state, seconds); }
    bool isInState(const std::string& state) const { return machine_.isInState(state); }
    std::string_view currentStateName() const { return machine_.currentStateName(); }
    float normalizedTime() const { return machine_.normalizedTime(); }
    bool isInTransition() const { return machine_.isInTransition(); }

    // 0 holds the pose, 1 plays normally.
    void setSpeed(float speed) { machine_.setSpeed(speed); }
    float speed() const { return machine_.speed(); }

    // Swaps the animation set (skins, the robot form); see AnimatorStateMachine::setController.
    void setController(const AnimationSet& set);

    AnimatorStateMachine& machine() { return machine_; }
    const AnimatorStateMachine& machine() const { return machine_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // One frame of the animator; called by the AnimatorSystem.
    void advance(double gameDelta, double realDelta);

  private:
    friend class AnimatorSystem;
    AnimatorStateMachine machine_;
    std::vector<std::string> reported_;
    bool registered_ = false;
};

// Runs every enabled animator of the world once a frame (the afterUpdate slot).
class AnimatorSystem : public WorldSystem {
  public:
    void add(Animator& animator);
    void remove(Animator& animator);
    void afterUpdate(World& world) override;

  private:
    std::vector<Animator*> animators_;
};

}  // namespace platform
