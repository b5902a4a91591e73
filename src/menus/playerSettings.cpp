/*
 * Turns the settings text into PlayerSettings and back with nlohmann::json. Parsing is strict: a
 * check that fails ends the whole read with a SettingsError, so the caller gets complete settings
 * or none. A member that is absent is no error and takes its default, which lets the writer leave
 * out empty names and still have the text read back to equal settings.
 */
#include "menus/playerSettings.h"

#include <nlohmann/json.hpp>

#include "platform/input/device_names.h"

namespace quimby {

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& what) {
    throw SettingsError(what);
}

bool readBool(const json& doc, const char* name) {
    auto it = doc.find(name);
    if (it == doc.end()) return false;
    if (!it->is_boolean()) fail(std::string("'") + name + "' must be true or false");
    return it->get<bool>();
}

// known answers with a negative number for a name it does not have; its code is otherwise dropped,
// since the settings keep names. An absent field gives an empty name, meaning no choice, and skips
// the lookup.
std::string readName(const json& choice, const char* field, const std::string& action,
                     int (*known)(std::string_view)) {
    auto it = choice.find(field);
    if (it == choice.end()) return {};
    if (!it->is_string()) fail("controls." + action + "." + field + " must be a name");
    std::string name = it->get<std::string>();
    if (known(name) < 0)
        fail("controls." + action + "." + field + ": unknown name \"" + name + "\"");
    return name;
}

}  // namespace

PlayerSettings parsePlayerSettings(std::string_view text) {
    // Measured before parsing, so an overlong text costs no parse: 65536 bytes pass, 65537 fail.
    if (text.size() > kSettingsMaxBytes)
        fail("longer than " + std::to_string(kSettingsMaxBytes) + " bytes");
    // The false turns off the library's parse exceptions: bad JSON comes back as a discarded
    // value, reported below as a SettingsError like the other faults.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) fail("not JSON");
    if (!doc.is_object()) fail("not a JSON object");
    for (const auto& [name, value] : doc.items())
        if (name != "reducedCameraShake" && name != "colourSafe" && name != "controls")
            fail("unknown member '" + name + "'");
    PlayerSettings out;
    out.reducedCameraShake = readBool(doc, "reducedCameraShake");
    out.colourSafe = readBool(doc, "colourSafe");
    auto controls = doc.find("controls");
    if (controls == doc.end()) return out;
    if (!controls->is_object()) fail("'controls' must be an object of actions");
    for (const auto& [action, choice] : controls->items()) {
        if (!choice.is_object())
            fail("controls." + action + " must be {\"key\": ..., \"pad\": ...}");
        // readName would not notice a misspelt field: without this loop, "keys" would pass as a
        // missing key.
        for (const auto& [field, value] : choice.items())
            if (field != "key" && field != "pad")
                fail("controls." + action + ": unknown member '" + field + "'");
        ControlChoice c;
        c.key = readName(choice, "key", action, platform::keyCodeFromName);
        c.pad = readName(choice, "pad", action, platform::padButtonFromName);
        out.controls.emplace(action, std::move(c));
    }
    return out;
}

std::string writePlayerSettings(const PlayerSettings& settings) {
    json doc = json::object();
    doc["reducedCameraShake"] = settings.reducedCameraShake;
    doc["colourSafe"] = settings.colourSafe;
    json controls = json::object();
    for (const auto& [action, choice] : settings.controls) {
        json c = json::object();
        // An empty name is left out, so a key F without a pad button becomes {"key": "F"}. An
        // action with both names empty still gets an empty object and so survives the round trip.
        if (!choice.key.empty()) c["key"] = choice.key;
        if (!choice.pad.empty()) c["pad"] = choice.pad;
        controls[action] = std::move(c);
    }
    doc["controls"] = std::move(controls);
    return doc.dump(2) + "\n";
}

}  // namespace quimby
