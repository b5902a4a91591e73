/*
 * Looks up states and parameters by name, and turns the plain lists of a controller into the index
 * tables needed to play it. link() sorts the transitions by source state, gives each distinct
 * animated property one slot in `bindings`, and records for each state which slot each track of
 * its clip writes. It finishes by running problem(), which changes nothing and can be called on
 * its own to test a controller. The tables hold indices, so changing states, transitions or clips
 * afterwards calls for another link().
 */
#include "platform/animation/controller.h"

#include "platform/animation/animation_error.h"

namespace platform {

// Linear search: the first match wins, and -1 means no state has the name. The result is an index
// into `states`, so it holds only while the order of that list is unchanged.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Can be called again after a change, since each derived list is cleared before it is refilled.
// The end points are tested first because `from` is used below to index `states`; a bad one throws
// before any list is touched. A throw from the last line comes after the lists were rebuilt.
void AnimatorController::link() {
    auto in = [](int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    for (const Transition& t : transitions)
        if ((t.from != kAnyState && !in(t.from, states.size())) || !in(t.to, states.size()))
            throw AnimationError(source + ": a transition names a state that does not exist");
    bindings.clear();
    anyStateTransitions.clear();
    for (ControllerState& s : states) {
        s.transitions.clear();
        s.floatBindings.clear();
        s.boolBindings.clear();
        s.spriteBindings.clear();
    }
    // Walking by ascending index keeps each list in file order.
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        int from = transitions[i].from;
        if (from == kAnyState)
            anyStateTransitions.push_back(static_cast<int>(i));
        else
            states[static_cast<std::size_t>(from)].transitions.push_back(static_cast<int>(i));
    }
    // Returns the slot of a property, adding it on first sight, so states that animate the same
    // property share a slot. If one clip has float tracks position.x and rotation and the next
    // only rotation, their floatBindings are {0, 1} and {1}. The kind is part of the key, so a
    // float and a bool of the same name stay apart.
    auto bind = [this](PropertyKind kind, const std::string& path, const std::string& property) {
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const AnimatedProperty& b = bindings[i];
            if (b.kind == kind && b.path == path && b.property == property)
                return static_cast<int>(i);
        }
        bindings.push_back({kind, path, property});
        return static_cast<int>(bindings.size()) - 1;
    };
    for (ControllerState& s : states) {
        if (!s.clip) continue;
        for (const FloatTrack& t : s.clip->floatTracks)
            s.floatBindings.push_back(bind(PropertyKind::Float, t.path, t.property));
        for (const BoolTrack& t : s.clip->boolTracks)
            s.boolBindings.push_back(bind(PropertyKind::Bool, t.path, t.property));
        for (const SpriteTrack& t : s.clip->spriteTracks)
            s.spriteBindings.push_back(bind(PropertyKind::Sprite, t.path, "sprite"));
    }
    if (std::string p = problem(); !p.empty()) throw AnimationError(source + ": " + p);
}

// Returns the first problem found. Ranges are tested before the indices are used.
std::string AnimatorController::problem() const {
    auto in = [](int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; };
    if (states.empty()) return "it has no states";
    if (!in(defaultState, states.size())) return "its default state does not exist";
    std::size_t linked = anyStateTransitions.size();
    for (const ControllerState& s : states) {
        // The negated test also refuses a NaN length, which `length <= 0` would let through.
        if (!s.clip || !(s.clip->length > 0)) return "state '" + s.name + "' has no clip";
        if (s.speedParameter >= 0 &&
            (!in(s.speedParameter, parameters.size()) ||
             parameters[static_cast<std::size_t>(s.speedParameter)].type != ParameterType::Float))
            return "state '" + s.name + "' has no float speed parameter";
        if (s.floatBindings.size() != s.clip->floatTracks.size() ||
            s.boolBindings.size() != s.clip->boolTracks.size() ||
            s.spriteBindings.size() != s.clip->spriteTracks.size())
            return "it was not linked (call link())";
        for (const std::vector<int>* list : {&s.floatBindings, &s.boolBindings, &s.spriteBindings})
            for (int b : *list)
                if (!in(b, bindings.size())) return "it was not linked (call link())";
        for (int t : s.transitions)
            if (!in(t, transitions.size())) return "it was not linked (call link())";
        linked += s.transitions.size();
    }
    // Each transition must sit in one list: with 3 transitions, 1 from any state and 2 from named
    // states add up to 3. A transition appended after link() makes the sums differ.
    if (linked != transitions.size()) return "it was not linked (call link())";
    for (int t : anyStateTransitions)
        if (!in(t, transitions.size())) return "it was not linked (call link())";
    for (const Transition& t : transitions) {
        if ((t.from != kAnyState && !in(t.from, states.size())) || !in(t.to, states.size()))
            return "a transition names a state that does not exist";
        for (const Condition& c : t.conditions)
            if (!in(c.parameter, parameters.size()))
                return "a condition names a parameter that does not exist";
    }
    return "";
}

std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Float:
            return "float";
        case ParameterType::Int:
            return "int";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace platform
