#pragma once
// An animator controller (an "animation set"): parameters, states that play clips, and the
// transitions between them. Shared read-only by every state machine that uses it.
#include "platform/animation/clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ParameterType { Trigger, Bool, Float, Int };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultBool = false;  // Bool
    float defaultFloat = 0;    // Float
    int defaultInt = 0;        // Int
};

enum class ConditionMode { TriggerSet, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

struct Condition {
    int parameter = -1;  // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0;  // Greater / Less on floats and ints
    int value = 0;        // Equals / NotEquals (ints)
};

inline constexpr int kAnyState = -1;

struct Transition {
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0;                // normalised time of the source state
    float duration = 0;                // cross-fade length
    bool fixedDuration = true;         // duration in seconds; else in lengths of the source clip
    float offset = 0;                  // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

enum class PropertyKind { Float, Bool, Sprite };

// One property some clip of the controller animates; a pose holds one value per binding.
struct AnimatedProperty {
    PropertyKind kind = PropertyKind::Float;
    std::string path;      // "" the animated entity, else a child path
    std::string property;  // "sprite" for sprite tracks
};

struct ControllerState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;               // >= 0
    int speedParameter = -1;       // a float parameter multiplying `speed`, or -1
    bool loop = false;             // the clip's flag unless the state overrides it
    std::vector<int> transitions;  // indices into AnimatorController::transitions, file order
    // Binding index of each track of the clip, in the clip's track order.
    std::vector<int> floatBindings;
    std::vector<int> boolBindings;
    std::vector<int> spriteBindings;
};

struct AnimatorController {
    std::string source;  // the file it came from, for messages
    std::vector<ParameterDef> parameters;
    std::vector<ControllerState> states;
    std::vector<Transition> transitions;
    std::vector<int> anyStateTransitions;  // indices into transitions, file order
    int defaultState = 0;
    std::vector<AnimatedProperty> bindings;

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    // Fills the per-state transition lists and the bindings from states and transitions;
    // the parser calls it, code that builds a controller by hand calls it once at the end.
    // Throws AnimationError when the controller is inconsistent (see problem()).
    void link();

    // "" when the controller can be played; else what is wrong (an index out of range, a
    // state without a clip, link() not called).
    std::string problem() const;
};

std::string_view parameterTypeName(ParameterType type);

}  // namespace platform
