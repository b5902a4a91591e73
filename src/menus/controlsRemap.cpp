/*
 * Reads, rewrites and compares the key and pad button of input actions. currentControls takes a
 * snapshot that applyControls later uses as defaults, so it has to be taken before any remapping,
 * or the player's choices would pass for defaults. findConflicts reads the live bindings and so
 * reports on whatever was applied last.
 */
#include "menus/controlsRemap.h"

#include "platform/core/log.h"
#include "platform/input/device_names.h"
#include "platform/input/input_system.h"

namespace quimby {

namespace {

// Returns the index of the first binding of this kind, or -1. The first one is what gets read and
// remapped; further bindings of the same kind stay as they are.
int firstOf(const platform::InputAction& action, platform::BindingKind kind) {
    const auto& bindings = action.bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].kind == kind) return static_cast<int>(i);
    return -1;
}

void setCode(platform::InputAction& action, platform::BindingKind kind, int code) {
    const int index = firstOf(action, kind);
    // An action without a binding of this kind does not gain one, and a negative code leaves the
    // present binding in place.
    if (index < 0 || code < 0) return;
    // Edits a copy, so everything except the first code and the text carries over to the new
    // binding.
    platform::InputBinding binding = action.bindings()[static_cast<std::size_t>(index)];
    binding.codes[0] = code;
    binding.text = kind == platform::BindingKind::Key ? platform::keyName(code)
                                                      : platform::padButtonName(code);
    action.setBinding(static_cast<std::size_t>(index), binding);
}

}  // namespace

// A kind the action has no binding for leaves its member at the initial value of DefaultControl.
DefaultControl controlsOf(const platform::InputAction& action) {
    DefaultControl out;
    const auto& bindings = action.bindings();
    if (int k = firstOf(action, platform::BindingKind::Key); k >= 0)
        out.key = bindings[static_cast<std::size_t>(k)].codes[0];
    if (int p = firstOf(action, platform::BindingKind::PadButton); p >= 0)
        out.pad = bindings[static_cast<std::size_t>(p)].codes[0];
    return out;
}

DefaultControls currentControls(const platform::InputSystem& input) {
    DefaultControls out;
    // Only button actions are recorded, so applyControls, which walks this map, leaves other kinds
    // alone.
    for (const platform::InputAction* action : input.actions())
        if (action->kind() == platform::ActionKind::Button)
            out.emplace(action->name(), controlsOf(*action));
    return out;
}

void applyControls(platform::InputSystem& input, const DefaultControls& defaults,
                   const PlayerSettings& settings) {
    for (const auto& [name, fallback] : defaults) {
        platform::InputAction* action = input.findAction(name);
        if (!action) continue;
        auto chosen = settings.controls.find(name);
        // Key and pad fall back separately: a choice with a pad name and an empty key takes the
        // chosen pad button and the default key. Starting from the defaults also means that
        // applying again after a choice is removed restores the default.
        int key = fallback.key, pad = fallback.pad;
        if (chosen != settings.controls.end()) {
            if (!chosen->second.key.empty()) key = platform::keyCodeFromName(chosen->second.key);
            if (!chosen->second.pad.empty()) pad = platform::padButtonFromName(chosen->second.pad);
        }
        setCode(*action, platform::BindingKind::Key, key);
        setCode(*action, platform::BindingKind::PadButton, pad);
    }
    // This pass only logs. It catches saved names that the defaults lack, which the loop above
    // does not visit.
    for (const auto& [name, choice] : settings.controls)
        if (!defaults.contains(name))
            platform::logLine("settings: no button action named \"" + name +
                              "\" to remap; its controls are left out");
}

std::vector<Conflict> findConflicts(const platform::InputSystem& input,
                                    const std::vector<std::string>& actions) {
    // Every control bound to the listed actions, with who uses it.
    std::map<std::pair<int, int>, std::vector<std::string>> users;  // (kind, code) -> actions
    // In the order of `actions`, so a conflict names them as the rows show them.
    std::map<std::string, const platform::InputAction*, std::less<>> byName;
    for (const platform::InputAction* action : input.actions()) byName[action->name()] = action;
    for (const std::string& name : actions) {
        auto found = byName.find(name);
        if (found == byName.end()) continue;
        const platform::InputAction* action = found->second;
        for (const platform::InputBinding& b : action->bindings()) {
            if (b.kind != platform::BindingKind::Key && b.kind != platform::BindingKind::PadButton)
                continue;
            // The kind is part of the map key, so a keyboard key and a pad button with the same
            // number stay apart.
            auto& list = users[{static_cast<int>(b.kind), b.codes[0]}];
            // Looking at the last name is enough for one action's bindings, as they are handled in
            // a row: an action bound twice to one key is listed once and does not conflict with
            // itself.
            if (list.empty() || list.back() != name) list.push_back(name);
        }
    }
    std::vector<Conflict> out;
    for (const auto& [control, names] : users) {
        // A control needs two names to conflict: if two listed actions share a key, the result is
        // one entry with both names. Entries come out in map order, by kind and then code.
        if (names.size() < 2) continue;
        const bool key = control.first == static_cast<int>(platform::BindingKind::Key);
        out.push_back({key ? platform::keyName(control.second)
                           : "pad " + platform::padButtonName(control.second),
                       names});
    }
    return out;
}

}  // namespace quimby
