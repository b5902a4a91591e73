/*
 * Polls the manager's language index and rewrites the text only when it differs from the one last
 * shown.
 */
#include "menus/LanguageName.h"

#include <array>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/core/registry.h"
#include "platform/ui/text.h"

namespace quimby {

QUIMBY_COMPONENT(LanguageName, t) {}

std::string_view LanguageName::nameOf(int idioma) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "English",   "Español", "Français", "Italiano", "Deutsch",
        "Português", "Русский", "中文",     "日本語",   "한국어"};
    // Tested before the cast, which would turn -1 into a huge index; -1 and 10 both give "?".
    if (idioma < 0 || idioma >= static_cast<int>(kNames.size())) return "?";
    return kNames[static_cast<std::size_t>(idioma)];
}

void LanguageName::update() {
    gameMANAGEMENT* gm = gameMANAGEMENT::Instancia.get();
    // shown_ starts at -1, so index 0 also counts as a change.
    if (!gm || gm->idioma == shown_) return;
    shown_ = gm->idioma;
    if (auto* text = getComponent<platform::Text>()) text->text = std::string(nameOf(shown_));
}

}  // namespace quimby
