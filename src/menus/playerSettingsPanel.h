#pragma once
// The options page's part of the player's own settings (the settings file, SettingsSystem):
// the reduced camera shake and colour-safe switches, and the controls of a few button actions.
// A key or pad button of the list is remapped by pressing it and then the new control (Escape,
// or Start on the pad, gives up); controls used by two listed actions are shown as conflicts;
// "default controls" puts the content's back. Every change is written to the file at once.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
class Toggle;
}  // namespace platform

namespace quimby {

class TextTables;

class playerSettingsPanel : public platform::Component {
  public:
    static constexpr const char* kWaitingText = "...";

    // --- Configuration (menu content) -----------------------------------------------------
    platform::Ref<platform::Toggle> reducedShakeToggle;
    platform::Ref<platform::Toggle> colourSafeToggle;
    std::vector<std::string> actions;      // button actions, one row each
    std::vector<std::string> actionNames;  // shown in the conflict line
    // Text keys of the rows' names: the conflict line names them in the player's language.
    std::vector<std::string> actionKeys;
    // The conflict line's text, with {0} for the conflicts ("Same control: {0}").
    std::string conflictKey = "options.conflict";
    std::vector<platform::Ref<platform::Text>> keyLabels;  // each row's key
    std::vector<platform::Ref<platform::Text>> padLabels;  // each row's pad button
    platform::Ref<platform::Text> conflictText;
    std::string cancelAction = "Cancel";  // kept quiet while a control is awaited

    // --- State ------------------------------------------------------------------------------
    int listening = -1;         // the row waiting for its new control, else -1
    bool listeningPad = false;  // waiting for a pad button rather than a key

    // --- Operations (the page's widgets) ----------------------------------------------------
    void setReducedShake(bool on);
    void setColourSafe(bool on);
    void listenKey(int row);
    void listenPad(int row);
    void resetDefaults();

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void listen(int row, bool pad);
    void stopListening();
    void showControls();
    void showConflicts();
    std::string rowName(std::size_t row, int language) const;
    static int language();
    const TextTables* tables() const;
    bool skipFrame_ = false;
    bool quiet_ = false;  // navigation and Cancel are held off
};

}  // namespace quimby
