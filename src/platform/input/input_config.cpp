/*
 * Turns the parsed JSON of the input bindings into InputAction objects and checks its fields on
 * the way. parseInputActions walks the actions, readKind picks the kind of each, and readBinding
 * makes one InputBinding from each entry of the bindings array. A Reader is handed down with the
 * JSON and carries the path text, so a problem at any depth can say where it sits. The first
 * problem found ends the parse with a ContentError, so a caller gets the whole list or none of it.
 */
#include "platform/input/input_config.h"

#include <SDL2/SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>

#include "platform/core/content_error.h"
#include "platform/core/field_codec.h"
#include "platform/input/device_names.h"

namespace platform {

namespace {

// Pad sticks rest a little off centre; below this they read 0 unless a binding says otherwise.
constexpr float kDefaultPadDeadZone = 0.2f;

// Messages read "input.json: action 'Vuela': binding 2: field 'key': unknown key name ...".
struct Reader {
    // Path so far, without a trailing colon, since fail adds the separator. A deeper reader is
    // built by extending this text.
    std::string where;

    // An empty field leaves out the field part, for problems of the whole object. Because it is
    // [[noreturn]], part and readKind can end in a call to it without returning a value.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw ContentError(where + (field.empty() ? "" : ": field '" + field + "'") + ": " +
                           problem);
    }

    // at() throws the JSON library's own exception when the field is absent, so callers make sure
    // that it is there first.
    std::string text(const nlohmann::json& binding, const char* field) const {
        const nlohmann::json& v = binding.at(field);
        if (!v.is_string()) fail(field, "expected a name, found " + describeJsonType(v));
        return v.get<std::string>();
    }

    // Takes the value instead of the binding because the entries of "keys" are array elements. The
    // field text only serves the message, such as "keys[1]".
    int key(const std::string& field, const nlohmann::json& v) const {
        if (!v.is_string()) fail(field, "expected a key name, found " + describeJsonType(v));
        int code = keyCodeFromName(v.get<std::string>());
        if (code < 0)
            fail(field, "unknown key name \"" + v.get<std::string>() +
                            "\" (SDL key names: \"Space\", \"Left\", \"A\", \"Left Shift\"...)");
        return code;
    }

    BindingPart part(const nlohmann::json& binding, const char* field) const {
        std::string p = text(binding, field);
        if (p == "x") return BindingPart::X;
        if (p == "y") return BindingPart::Y;
        if (p == "both") return BindingPart::Both;
        fail(field, "expected \"x\", \"y\" or \"both\", found \"" + p + "\"");
    }
};

// The fields that name a control; a binding has exactly one of them. The last else in readBinding
// takes whatever is left as "touch", so a name added here needs its own branch there.
const char* const kControlFields[] = {"key",      "keys", "padButton", "padAxis",
                                      "padStick", "dpad", "stick",     "touch"};

bool isControlField(const std::string& k) {
    return std::any_of(std::begin(kControlFields), std::end(kControlFields),
                       [&](const char* f) { return k == f; });
}

// Works in three steps: find the one control field, fill in the kind and codes for it, then check
// deadZone and invert. The options come last because the kind decides whether they are allowed.
InputBinding readBinding(const nlohmann::json& b, const Reader& r) {
    if (!b.is_object())
        r.fail("", "a binding must be an object such as {\"key\": \"Space\"}, found " +
                       describeJsonType(b));
    std::string control;
    // nlohmann::json walks an object in key order, not file order. For {"padAxis": "leftx", "key":
    // "A"} it accepts "key" first and reports "padAxis" as the extra control.
    for (const auto& [k, v] : b.items()) {
        if (k == "deadZone" || k == "invert") continue;
        if (!isControlField(k))
            r.fail(k,
                   "unknown binding field (expected key, keys, padButton, padAxis, padStick, dpad, "
                   "stick, touch, deadZone or invert)");
        if (!control.empty())
            r.fail(k, "a binding names one control; \"" + control + "\" is already given");
        control = k;
    }
    if (control.empty())
        r.fail("",
               "the binding names no control (key, keys, padButton, padAxis, padStick, dpad, stick "
               "or touch)");

    InputBinding out;
    // The compact JSON of the whole binding, options included.
    out.text = b.dump();
    if (control == "key") {
        out.kind = BindingKind::Key;
        out.codes[0] = r.key("key", b.at("key"));
    } else if (control == "keys") {
        const nlohmann::json& keys = b.at("keys");
        if (!keys.is_array() || (keys.size() != 2 && keys.size() != 4))
            r.fail("keys", "expected [negative, positive] or [up, down, left, right] key names");
        out.kind = keys.size() == 2 ? BindingKind::Axis1D : BindingKind::Vector2D;
        // The codes keep the order of the array: for ["Left", "Right"], codes[0] is the negative
        // key and codes[1] the positive one. The size check above limits i to 3.
        for (std::size_t i = 0; i < keys.size(); ++i)
            out.codes[i] = r.key("keys[" + std::to_string(i) + "]", keys[i]);
    } else if (control == "padButton") {
        out.kind = BindingKind::PadButton;
        std::string name = r.text(b, "padButton");
        out.codes[0] = padButtonFromName(name);
        if (out.codes[0] < 0)
            r.fail("padButton", "unknown gamepad button \"" + name +
                                    "\" (a, b, x, y, back, start, leftshoulder, dpup...)");
    } else if (control == "padAxis") {
        out.kind = BindingKind::PadAxis;
        std::string name = r.text(b, "padAxis");
        out.codes[0] = padAxisFromName(name);
        if (out.codes[0] < 0)
            r.fail("padAxis", "unknown gamepad axis \"" + name +
                                  "\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        // Only a default: a deadZone field, read further down, replaces it.
        out.deadZone = kDefaultPadDeadZone;
    } else if (control == "padStick") {
        out.kind = BindingKind::PadStick;
        std::string name = r.text(b, "padStick");
        if (name != "left" && name != "right")
            r.fail("padStick", "expected \"left\" or \"right\", found \"" + name + "\"");
        // A stick number, 0 for left and 1 for right, not an SDL axis code.
        out.codes[0] = name == "left" ? 0 : 1;
        out.deadZone = kDefaultPadDeadZone;
    } else if (control == "dpad") {
        out.kind = BindingKind::PadDpad;
        out.part = r.part(b, "dpad");
    } else if (control == "stick") {
        out.kind = BindingKind::OnScreenStick;
        out.part = r.part(b, "stick");
    } else {
        out.kind = BindingKind::Touch;
        // The presence of the field already says everything, so true is the only value accepted.
        if (!b.at("touch").is_boolean() || !b.at("touch").get<bool>())
            r.fail("touch", "expected true");
    }

    const bool analog = out.kind == BindingKind::PadAxis || out.kind == BindingKind::PadStick ||
                        out.kind == BindingKind::OnScreenStick;
    // The kind is checked before the value is read, so an option in the wrong place is reported as
    // such even if its value is bad too.
    if (b.contains("deadZone") && !analog)
        r.fail("deadZone", "only padAxis, padStick and stick bindings have a dead zone");
    if (b.contains("invert") && out.kind != BindingKind::PadAxis)
        r.fail("invert", "only padAxis bindings can be inverted");
    if (b.contains("deadZone")) {
        const nlohmann::json& dz = b.at("deadZone");
        // is_number() must come first, because get<double>() throws the library's own exception on
        // a string. 0 is allowed and turns the dead zone off; 1 is refused.
        if (!dz.is_number() || !std::isfinite(dz.get<double>()) || dz.get<double>() < 0 ||
            dz.get<double>() >= 1)
            r.fail("deadZone",
                   "expected a number from 0 up to (not including) 1, found " + dz.dump());
        out.deadZone = dz.get<float>();
    }
    if (b.contains("invert")) {
        if (!b.at("invert").is_boolean())
            r.fail("invert", "expected true or false, found " + describeJsonType(b.at("invert")));
        out.invert = b.at("invert").get<bool>();
    }
    return out;
}

ActionKind readKind(const nlohmann::json& a, const Reader& r) {
    // Without this check a missing kind would surface as an exception of the JSON library, with no
    // file or action name in it.
    if (!a.contains("kind")) r.fail("kind", "missing (\"button\", \"axis\" or \"vector\")");
    std::string k = r.text(a, "kind");
    if (k == "button") return ActionKind::Button;
    if (k == "axis") return ActionKind::Axis;
    if (k == "vector") return ActionKind::Vector;
    r.fail("kind",
           "unknown action kind \"" + k + "\" (expected \"button\", \"axis\" or \"vector\")");
}

}  // namespace

std::vector<std::unique_ptr<InputAction>> parseInputActions(const nlohmann::json& document,
                                                            const std::string& fileName) {
    Reader top{fileName};
    // The order of these tests matters: operator[] on a const JSON object must not be given a key
    // that is absent, so contains() has to succeed first.
    if (!document.is_object() || !document.contains("actions") || !document["actions"].is_object())
        top.fail("actions", "expected an object of actions by name");
    // Unknown names are refused here and in the action below, so a misspelt field is an error and
    // not silently skipped.
    for (const auto& [k, v] : document.items())
        if (k != "actions") top.fail(k, "unknown field (input.json holds \"actions\")");

    std::vector<std::unique_ptr<InputAction>> actions;
    // Actions come out in name order, as the JSON object stores them, whatever their order in the
    // file.
    for (const auto& [name, a] : document["actions"].items()) {
        Reader r{fileName + ": action '" + name + "'"};
        if (!a.is_object())
            r.fail("", "expected an object with \"kind\" and \"bindings\", found " +
                           describeJsonType(a));
        for (const auto& [k, v] : a.items())
            if (k != "kind" && k != "bindings")
                r.fail(k, "unknown field (an action holds \"kind\" and \"bindings\")");
        ActionKind kind = readKind(a, r);
        if (!a.contains("bindings") || !a["bindings"].is_array())
            r.fail("bindings", "expected an array of bindings");
        std::vector<InputBinding> bindings;
        // Bindings are numbered from 0, so "binding 2" in a message is the third one. An empty
        // array is accepted and gives an action without bindings.
        for (std::size_t i = 0; i < a["bindings"].size(); ++i) {
            bindings.push_back(
                readBinding(a["bindings"][i], Reader{r.where + ": binding " + std::to_string(i)}));
        }
        actions.push_back(std::make_unique<InputAction>(name, kind, std::move(bindings)));
    }
    return actions;
}

}  // namespace platform
