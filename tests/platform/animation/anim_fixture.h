/*
 * Lets animation tests run without files or a scene. A controller is parsed from JSON text, its
 * clips are looked up by name in a map, and whatever is written to the target is kept for the test
 * to compare. Values are stored by path and property, so the latest write wins, while events pile
 * up in the order they fire. A state machine can also be checked directly through the names of the
 * events in its last update.
 */
#pragma once
// Builds controllers from JSON text with clips kept in memory, and records what an animator
// writes to its target.
#include "platform/animation/animation_error.h"
#include "platform/animation/animation_target.h"
#include "platform/animation/clip_parser.h"
#include "platform/animation/controller_parser.h"
#include "platform/animation/state_machine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace animtest {

using Clips = std::map<std::string, std::string>;  // clip name -> clip JSON

inline std::shared_ptr<const platform::AnimatorController> makeController(
    const std::string& controllerJson, const Clips& clips) {
    // Borrows the caller's map by reference, so it may be used only while that map is alive.
    platform::ClipResolver resolve = [&](const std::string& name) {
        auto it = clips.find(name);
        // A name absent from the map raises the error a clip that cannot be opened would, so tests
        // can cover that path without touching the disk.
        if (it == clips.end()) throw platform::AnimationError(name + ": cannot open the file");
        return std::make_shared<const platform::AnimationClip>(
            platform::parseClip(it->second, name));
    };
    return std::make_shared<const platform::AnimatorController>(
        platform::parseController(controllerJson, "test.controller.json", resolve));
}

// A clip of `length` seconds holding one float track with a constant value.
inline std::string constantClip(float length, bool loop, const std::string& property, float value) {
    // std::to_string writes six decimals, so a length of 1 becomes 1.000000, which is still valid
    // JSON. The property is inserted unescaped and must not contain quotes.
    return R"({"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
           R"(, "tracks": [{"type": "float", "property": ")" + property +
           R"(", "keys": [{"time": 0, "value": )" + std::to_string(value) + "}]}]}";
}

// Nothing is cleared between updates, so a value stays in its map even if later updates no longer
// write it.
struct RecordingTarget : platform::AnimationTarget {
    std::map<std::string, float> floats;  // "path|property"
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> sprites;  // path
    std::vector<std::string> events;

    void setFloat(std::string_view path, std::string_view property, float value) override {
        // An empty path gives a key that starts with the bar, such as "|position.x".
        floats[std::string(path) + "|" + std::string(property)] = value;
    }
    void setBool(std::string_view path, std::string_view property, bool value) override {
        bools[std::string(path) + "|" + std::string(property)] = value;
    }
    void setSprite(std::string_view path, std::string_view sprite) override {
        sprites[std::string(path)] = sprite;
    }
    void fireEvent(std::string_view function, const platform::EventArgument& arg) override {
        std::string text(function);
        // The argument holds one alternative at a time, so at most one suffix is added: an int 7
        // gives "flash(7)" and a float 0.5 gives "flash(0.500000)". With none of these four types
        // the bare name is recorded.
        if (auto s = std::get_if<std::string>(&arg)) text += "(" + *s + ")";
        if (auto i = std::get_if<int>(&arg)) text += "(" + std::to_string(*i) + ")";
        if (auto f = std::get_if<float>(&arg)) text += "(" + std::to_string(*f) + ")";
        if (auto b = std::get_if<bool>(&arg)) text += *b ? "(true)" : "(false)";
        events.push_back(text);
    }
};

// Names of the events of the machine's last update, in order.
inline std::vector<std::string> firedNames(const platform::AnimatorStateMachine& m) {
    // Names are copied into strings, so the result stays valid after the machine's next update.
    std::vector<std::string> names;
    for (const platform::FiredEvent& e : m.events()) names.push_back(e.event->function);
    return names;
}

}  // namespace animtest
