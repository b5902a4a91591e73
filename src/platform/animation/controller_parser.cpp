/*
 * Turns the JSON text of a controller into a linked AnimatorController. One reader object walks
 * the document from top to bottom and adds each finished item to the controller it is building,
 * which also serves as the name table for later items. Parameters are read first, then states,
 * then transitions, because states refer to parameters, and transitions to both. Names become
 * indices along the way, and the first error ends the parse, so no half-built controller gets out.
 */
#include "platform/animation/controller_parser.h"

#include "platform/animation/animation_error.h"
#include "platform/animation/json_fields.h"

#include <algorithm>

namespace platform {

using animation_detail::inQuotes;
using animation_detail::JsonFields;
using nlohmann::json;

namespace {

// Stands for any state as the source of a transition. readState refuses it as a state name, so it
// can't be mistaken for a real state.
constexpr std::string_view kAnyStateName = "*";

// Serves for one read(), which moves the result out. It keeps a reference to the clip resolver, so
// the resolver must outlive it.
class ControllerReader {
  public:
    ControllerReader(const json& root, const std::string& source, const ClipResolver& clips)
        : root_(root, source, ""), clips_(clips) {}

    // The order of the sections matters: each lookup sees only what is already in `c_`. link()
    // comes last because it needs the full lists of states and transitions.
    AnimatorController read() {
        c_.source = root_.source();
        if (const json* params = root_.optionalArray("parameters"))
            for (std::size_t i = 0; i < params->size(); ++i)
                readParameter(root_.element((*params)[i], "parameters", i));
        const json& states = root_.array("states");
        if (states.empty()) root_.fail("states", "must hold at least one state");
        for (std::size_t i = 0; i < states.size(); ++i)
            readState(root_.element(states[i], "states", i));
        // Without this key defaultState stays 0, the first state in the file. The lookup has to
        // wait until the states are read, so the default may be any of them.
        if (auto name = root_.optionalString("defaultState")) {
            c_.defaultState = c_.findState(*name);
            if (c_.defaultState < 0)
                root_.fail("defaultState", "names no state: " + inQuotes(*name));
        }
        if (const json* transitions = root_.optionalArray("transitions"))
            for (std::size_t i = 0; i < transitions->size(); ++i)
                readTransition(root_.element((*transitions)[i], "transitions", i));
        root_.finish();
        c_.link();
        // `c_` is a member, so without std::move it would be copied. The reader is spent
        // afterwards.
        return std::move(c_);
    }

  private:
    // The item is renamed as soon as its name is known, so later messages can show the name as
    // well as the position. The duplicate test runs before the parameter is added, or it would
    // find itself.
    void readParameter(JsonFields f) {
        ParameterDef p;
        p.name = f.string("name");
        f.rename(f.item() + " " + inQuotes(p.name));
        if (p.name.empty()) f.fail("name", "must not be empty");
        if (c_.findParameter(p.name) >= 0) f.fail("repeats the parameter name " + inQuotes(p.name));
        std::string type = f.string("type");
        // Fetched before the type is known; each branch then decides which kind of value it
        // accepts. With no default the parameter starts as false, 0 or unset.
        const json* def = f.optional("default");
        if (type == "trigger") {
            p.type = ParameterType::Trigger;
            if (def) f.fail("default", "is not allowed: triggers start unset");
        } else if (type == "bool") {
            p.type = ParameterType::Bool;
            if (def && !def->is_boolean()) f.fail("default", "must be true or false");
            p.defaultBool = def && def->get<bool>();
        } else if (type == "float") {
            p.type = ParameterType::Float;
            if (def) p.defaultFloat = f.asNumber(*def, "default");
        } else if (type == "int") {
            p.type = ParameterType::Int;
            if (def) p.defaultInt = f.asInteger(*def, "default");
        } else {
            f.fail("type",
                   "must be \"trigger\", \"bool\", \"float\" or \"int\", not " + inQuotes(type));
        }
        f.finish();
        c_.parameters.push_back(std::move(p));
    }

    void readState(JsonFields f) {
        ControllerState s;
        s.name = f.string("name");
        f.rename(f.item() + " " + inQuotes(s.name));
        if (s.name.empty()) f.fail("name", "must not be empty");
        if (s.name == kAnyStateName) f.fail("name", "\"*\" is kept for any-state transitions");
        if (c_.findState(s.name) >= 0) f.fail("repeats the state name " + inQuotes(s.name));
        std::string clip = f.string("clip");
        if (clip.empty()) f.fail("clip", "must name a clip file");
        // An error in the clip is raised again as an error of this state, so the message names
        // both the state and the clip. Exceptions other than ContentError pass through unchanged.
        try {
            s.clip = clips_(clip);
        } catch (const ContentError& e) {  // AnimationError, or a path the content refuses
            f.fail("clip " + inQuotes(clip) + ": " + e.what());
        }
        // A resolver may also return null instead of throwing. This must be caught here because
        // the loop flag below is read from the clip.
        if (!s.clip) f.fail("clip " + inQuotes(clip) + " was not found");
        s.speed = f.optionalNumber("speed").value_or(1.0f);
        if (s.speed < 0) f.fail("speed", "must not be negative");
        if (auto name = f.optionalString("speedParameter")) {
            // Only parameters already read can be found. The index must be known to be good before
            // the type is looked up with it.
            s.speedParameter = c_.findParameter(*name);
            if (s.speedParameter < 0)
                f.fail("speedParameter", "names no parameter: " + inQuotes(*name));
            if (c_.parameters[static_cast<std::size_t>(s.speedParameter)].type !=
                ParameterType::Float)
                f.fail("speedParameter", inQuotes(*name) + " is not a float parameter");
        }
        // The state's own flag wins, even when it is false and the clip loops; without one the
        // clip decides.
        s.loop = f.boolean("loop", s.clip->loop);
        f.finish();
        c_.states.push_back(std::move(s));
    }

    // Fails rather than passing on the -1 of findState, because -1 is also kAnyState: a misspelt
    // source would otherwise turn into an any-state transition. `key` is used only in the message.
    int stateIndex(JsonFields& f, const char* key, const std::string& name) {
        int i = c_.findState(name);
        if (i < 0) f.fail(key, "names no state: " + inQuotes(name));
        return i;
    }

    void readTransition(JsonFields f) {
        Transition t;
        std::string from = f.string("from");
        std::string to = f.string("to");
        // Done before the names are looked up, so a message about an unknown state shows both
        // ends.
        f.rename(f.item() + " (" + from + " -> " + to + ")");
        t.from = from == kAnyStateName ? kAnyState : stateIndex(f, "from", from);
        if (to == kAnyStateName) f.fail("to", "must name a state, not \"*\"");
        t.to = stateIndex(f, "to", to);
        if (const json* conds = f.optionalArray("conditions"))
            for (std::size_t i = 0; i < conds->size(); ++i)
                t.conditions.push_back(readCondition(f.element((*conds)[i], "conditions", i)));
        if (auto exit = f.optionalNumber("exitTime")) {
            if (*exit < 0) f.fail("exitTime", "must not be negative");
            t.hasExitTime = true;
            t.exitTime = *exit;
        }
        // The flag is tested, not the time: an exitTime of 0 with no conditions is accepted.
        if (!t.hasExitTime && t.conditions.empty())
            f.fail("can never fire: it needs conditions or an 'exitTime'");
        if (f.has("duration") && f.has("normalizedDuration"))
            f.fail("takes 'duration' (seconds) or 'normalizedDuration', not both");
        // With neither key the duration is 0 seconds. A normalizedDuration of 0.25 is stored as
        // 0.25 with fixedDuration false, meaning a quarter of the source clip's length, so the
        // number has no meaning without the flag.
        if (auto d = f.optionalNumber("duration")) t.duration = *d;
        if (auto d = f.optionalNumber("normalizedDuration")) {
            t.duration = *d;
            t.fixedDuration = false;
        }
        if (t.duration < 0) f.fail("the cross-fade duration must not be negative");
        t.offset = f.optionalNumber("offset").value_or(0.0f);
        if (t.offset < 0 || t.offset > 1) f.fail("offset", "must be between 0 and 1");
        // The key itself is refused on a transition from a named state, even when its value is
        // false.
        if (f.has("canTransitionToSelf") && t.from != kAnyState)
            f.fail("canTransitionToSelf", "only applies to any-state (\"*\") transitions");
        t.canTransitionToSelf = f.boolean("canTransitionToSelf", false);
        f.finish();
        c_.transitions.push_back(std::move(t));
    }

    Condition readCondition(JsonFields f) {
        Condition c;
        std::string name = f.string("parameter");
        c.parameter = c_.findParameter(name);
        if (c.parameter < 0) f.fail("parameter", "names no parameter: " + inQuotes(name));
        // The reference stays valid because no parameter is added once transitions are being read.
        const ParameterDef& p = c_.parameters[static_cast<std::size_t>(c.parameter)];
        std::string mode = f.string("mode");
        struct ModeInfo {
            std::string_view name;
            ConditionMode mode;
            std::vector<ParameterType> types;
            bool needsValue;
        };
        // One row per mode: its name in the file, the parameter types it can test and whether it
        // needs a value. A new mode needs a row here and its name in the message below. The table
        // is static, so it is built once, on first use.
        static const std::vector<ModeInfo> modes = {
            {"set", ConditionMode::TriggerSet, {ParameterType::Trigger}, false},
            {"true", ConditionMode::IsTrue, {ParameterType::Bool}, false},
            {"false", ConditionMode::IsFalse, {ParameterType::Bool}, false},
            {"greater", ConditionMode::Greater, {ParameterType::Float, ParameterType::Int}, true},
            {"less", ConditionMode::Less, {ParameterType::Float, ParameterType::Int}, true},
            {"equals", ConditionMode::Equals, {ParameterType::Int}, true},
            {"notEquals", ConditionMode::NotEquals, {ParameterType::Int}, true},
        };
        auto info = std::find_if(modes.begin(), modes.end(),
                                 [&](const ModeInfo& m) { return m.name == mode; });
        if (info == modes.end())
            f.fail("mode",
                   "must be one of set, true, false, greater, less, equals, notEquals, "
                   "not " +
                       inQuotes(mode));
        if (std::find(info->types.begin(), info->types.end(), p.type) == info->types.end())
            f.fail("mode", inQuotes(mode) + " does not apply to the " +
                               std::string(parameterTypeName(p.type)) + " parameter " +
                               inQuotes(name));
        c.mode = info->mode;
        if (info->needsValue) {
            const json& v = f.required("value");
            // An int fills both fields, since greater and less compare with `threshold` while
            // equals and notEquals use `value`: 3 gives value 3 and threshold 3.0. A float
            // parameter sets only the threshold.
            if (p.type == ParameterType::Int) {
                c.value = f.asInteger(v, "value");
                c.threshold = static_cast<float>(c.value);
            } else {
                c.threshold = f.asNumber(v, "value");
            }
        } else if (f.has("value")) {
            f.fail("value", "is not used by the mode " + inQuotes(mode));
        }
        f.finish();
        return c;
    }

    JsonFields root_;
    const ClipResolver& clips_;
    // The controller so far; findState and findParameter on it resolve the names.
    AnimatorController c_;
};

}  // namespace

AnimatorController parseController(std::string_view jsonText, const std::string& source,
                                   const ClipResolver& clips) {
    // Kept in a local because the reader holds pointers and references into the document until
    // read() returns.
    json root = animation_detail::parseJsonText(jsonText, source);
    return ControllerReader(root, source, clips).read();
}

}  // namespace platform
