// The games service's notices in the player's language: an achievement's title and
// description, and the platform's own notices, come from the text tables when they have them.
#include <string>

#include "core/gameMANAGEMENT.h"
#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/frame_order.h"
#include "platform/core/world.h"
#include "platform/services/games_service_system.h"
#include "text/textTables.h"

namespace quimby {
namespace {

std::string noticeText(platform::World& world, const std::string& key, const std::string& english) {
    // Worlds made over other content (tests, tools) may have no tables: the English stays.
    if (!world.hasContent() ||
        !world.content().exists(std::string(TextTables::kFolder) + "/en.json"))
        return english;
    const int language = gameMANAGEMENT::Instancia ? gameMANAGEMENT::Instancia->idioma : 0;
    const TextEntry* entry = TextTables::of(world.content())->shown(language, key);
    return entry ? entry->text : english;
}

// After the games service and its toast, which it only lends the lookup to.
[[maybe_unused]] const bool kInstalled = platform::registerSystemInstaller(
    "notice texts", platform::frame_order::kToastSystem + 1,
    [](platform::World& world, const platform::RunSettings&) {
        if (auto* services = world.system<platform::GamesServiceSystem>())
            services->setTextLookup([&world](const std::string& key, const std::string& english) {
                return noticeText(world, key, english);
            });
    });

}  // namespace
}  // namespace quimby
