/*
 * Runs the remapping of controls as a small state machine that update steps once a frame.
 * listenKey or listenPad sets listening and holds off navigation and the cancel action; update
 * then waits for a press, hands it to SettingsSystem::setControl and ends the wait. quiet_
 * outlasts listening until the following update, so a change to the flow has to keep both in
 * order. The labels are filled from the input system's live bindings, not from the settings, and
 * the conflict line is rebuilt on each update in the present language.
 */
#include "menus/playerSettingsPanel.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "core/gameMANAGEMENT.h"
#include "menus/controlsRemap.h"
#include "menus/settingsSystem.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/device_names.h"
#include "platform/input/input_system.h"
#include "platform/text/format.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "text/lenguageXtension.h"
#include "text/textTables.h"

namespace quimby {

QUIMBY_COMPONENT(playerSettingsPanel, t) {
    QUIMBY_FIELDS(t, reducedShakeToggle, colourSafeToggle, actions, actionNames, actionKeys,
                  conflictKey, keyLabels, padLabels, conflictText, cancelAction, listening,
                  listeningPad);
    QUIMBY_OPS(t, setReducedShake, setColourSafe, listenKey, listenPad, resetDefaults);
}

// The switches take the stored settings without notifying, so that showing them does not count as
// a change. Without a SettingsSystem they are left as they are; the control labels are filled
// either way.
void playerSettingsPanel::start() {
    if (const SettingsSystem* settings = SettingsSystem::find(world())) {
        if (reducedShakeToggle)
            reducedShakeToggle->setIsOnWithoutNotify(settings->settings().reducedCameraShake);
        if (colourSafeToggle)
            colourSafeToggle->setIsOnWithoutNotify(settings->settings().colourSafe);
    }
    showControls();
}

void playerSettingsPanel::setReducedShake(bool on) {
    if (SettingsSystem* settings = SettingsSystem::find(world()))
        settings->setReducedCameraShake(on);
}

void playerSettingsPanel::setColourSafe(bool on) {
    if (SettingsSystem* settings = SettingsSystem::find(world())) settings->setColourSafe(on);
}

void playerSettingsPanel::listenKey(int row) {
    listen(row, false);
}

void playerSettingsPanel::listenPad(int row) {
    listen(row, true);
}

// A row outside actions is ignored. Another row may be picked while one is waiting: the wait moves
// to it, and as quiet_ is already set, navigation and the cancel action are not switched off a
// second time.
void playerSettingsPanel::listen(int row, bool pad) {
    if (row < 0 || static_cast<std::size_t>(row) >= actions.size()) return;
    listening = row;
    listeningPad = pad;
    // The press that chose the row is in this frame: the new control comes after it.
    skipFrame_ = true;
    if (!quiet_) {
        quiet_ = true;
        if (auto* es = platform::EventSystem::current(world())) es->sendNavigationEvents = false;
        if (auto* input = platform::InputSystem::find(world()))
            if (platform::InputAction* cancel = input->findAction(cancelAction)) cancel->disable();
    }
    showControls();
}

// Leaves quiet_ for the next update to clear. update calls this after setControl, so that
// showControls reads the new binding.
void playerSettingsPanel::stopListening() {
    listening = -1;
    showControls();
}

void playerSettingsPanel::update() {
    // The line follows the language too (the options' arrows change it on this page).
    showConflicts();
    if (listening < 0) {
        // One frame after the new control, so that its press moves and cancels nothing.
        if (quiet_) {
            quiet_ = false;
            if (auto* es = platform::EventSystem::current(world())) es->sendNavigationEvents = true;
            if (auto* input = platform::InputSystem::find(world()))
                if (platform::InputAction* cancel = input->findAction(cancelAction))
                    cancel->enable();
        }
        return;
    }
    // The page left by its Back button mid-choice gives the choice up.
    const auto row = static_cast<std::size_t>(listening);
    // Judged by the row's key label, even when a pad button is awaited; a row without a key label
    // skips this test.
    if (row < keyLabels.size() && keyLabels[row] && !keyLabels[row]->entity().activeInHierarchy())
        return stopListening();
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    const platform::InputSystem* input = platform::InputSystem::find(world());
    SettingsSystem* settings = SettingsSystem::find(world());
    if (!input || !settings) return stopListening();
    const std::string& action = actions[static_cast<std::size_t>(listening)];
    // One kind of device is read at a time, so a pad press does not end a wait for a key, nor the
    // reverse. A negative result means no press in this frame, and the wait goes on.
    if (!listeningPad) {
        const int key = input->firstKeyPressedThisFrame();
        if (key < 0) return;
        // Escape skips the change but still goes on to stopListening. The empty pad name tells
        // setControl to leave the chosen pad button as it is.
        if (key != SDL_SCANCODE_ESCAPE) settings->setControl(action, {platform::keyName(key), {}});
    } else {
        const int button = input->firstPadButtonPressedThisFrame();
        if (button < 0) return;
        if (button != SDL_CONTROLLER_BUTTON_START)
            settings->setControl(action, {{}, platform::padButtonName(button)});
    }
    stopListening();
}

// Ends a wait in progress too. The controls are reset before showControls reads the bindings, and
// a hold on navigation is lifted by the next update.
void playerSettingsPanel::resetDefaults() {
    if (SettingsSystem* settings = SettingsSystem::find(world())) settings->resetControls();
    listening = -1;
    showControls();
}

// The hold on navigation and cancel is lifted here at once, unlike in stopListening, because a
// disabled panel cannot count on another update to do it, and the menus would stay unresponsive.
void playerSettingsPanel::onDisable() {
    // Leaving the page mid-choice gives the choice up.
    listening = -1;
    if (quiet_) {
        quiet_ = false;
        if (auto* es = platform::EventSystem::current(world())) es->sendNavigationEvents = true;
        if (auto* input = platform::InputSystem::find(world()))
            if (platform::InputAction* cancel = input->findAction(cancelAction)) cancel->enable();
    }
}

int playerSettingsPanel::language() {
    return gameMANAGEMENT::Instancia ? gameMANAGEMENT::Instancia->idioma : 0;
}

// The text tables, kept by the content; none over content without them (the names and the
// line then stay as written).
const TextTables* playerSettingsPanel::tables() const {
    if (!world().hasContent() ||
        !world().content().exists(std::string(TextTables::kFolder) + "/en.json"))
        return nullptr;
    return TextTables::of(world().content()).get();
}

// Falls back by steps: the table's text for the language, then the written entry of actionNames,
// then the action's own name. An empty key or a missing table or entry leads to the next step. row
// has to be an index of actions, which the last step reads directly.
std::string playerSettingsPanel::rowName(std::size_t row, int language) const {
    if (row < actionKeys.size() && !actionKeys[row].empty())
        if (const TextTables* texts = tables())
            if (const TextEntry* entry = texts->shown(language, actionKeys[row]))
                return entry->text;
    return row < actionNames.size() ? actionNames[row] : actions[row];
}

// A code below 0 means no control and shows as "-". While row 2 waits for a key, its key label
// shows "..." and its pad label still shows the button. The label lists may be shorter than
// actions; rows past their end are passed over.
void playerSettingsPanel::showControls() {
    platform::InputSystem* input = platform::InputSystem::find(world());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        DefaultControl now;
        if (input)
            if (const platform::InputAction* a = input->findAction(actions[i]))
                now = controlsOf(*a);
        const bool waiting = listening == static_cast<int>(i);
        if (i < keyLabels.size() && keyLabels[i])
            keyLabels[i]->text = waiting && !listeningPad ? kWaitingText
                                 : now.key >= 0           ? platform::keyName(now.key)
                                                          : "-";
        if (i < padLabels.size() && padLabels[i])
            padLabels[i]->text = waiting && listeningPad ? kWaitingText
                                 : now.pad >= 0          ? platform::padButtonName(now.pad)
                                                         : "-";
    }
    showConflicts();
}

// Gathers the conflicts first and words them afterwards. If the control F is shared by rows shown
// as Jump and Dash, line becomes "F: Jump & Dash", and further conflicts follow after a comma.
// With no conflict, shown stays empty, which clears the text.
void playerSettingsPanel::showConflicts() {
    if (!conflictText) return;
    platform::InputSystem* input = platform::InputSystem::find(world());
    const int lang = language();
    std::string line;
    if (input)
        for (const Conflict& c : findConflicts(*input, actions)) {
            std::string names;
            for (const std::string& a : c.actions) {
                auto it = std::find(actions.begin(), actions.end(), a);
                const std::string shown =
                    rowName(static_cast<std::size_t>(it - actions.begin()), lang);
                names += names.empty() ? shown : " & " + shown;
            }
            line += (line.empty() ? "" : ", ") + c.control + ": " + names;
        }
    std::string shown;
    if (!line.empty()) {
        const TextTables* texts = tables();
        const TextEntry* entry = texts ? texts->shown(lang, conflictKey) : nullptr;
        // A missing entry, a failed format or an empty result falls back to the bare list, so that
        // a conflict is still shown.
        const platform::FormatResult made =
            entry ? platform::formatComposite(entry->text, {line},
                                              static_cast<platform::Language>(lang))
                  : platform::FormatResult{};
        shown = made.ok() && !made.text.empty() ? made.text : line;
    }
    // The line's font and size come with its language (its lenguageXtension); applied here
    // first, so that the template never shows in place of the line.
    if (auto* x = conflictText->getComponent<lenguageXtension>(); x && x->idioma != lang) {
        x->aplicar(lang);
        // Marks the language as applied, so that the test above does not pass again until it
        // changes.
        x->idioma = lang;
    }
    // This runs on each update, so an unchanged line is not assigned again.
    if (conflictText->text != shown) conflictText->text = shown;
}

}  // namespace quimby
