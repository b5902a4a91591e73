/*
 * Delivers the games service's answers once per frame and queues a toast for each achievement
 * newly completed. A registration run at static initialisation adds the system to a world, with a
 * configuration built from that world's content and run settings. Callers use the same service
 * instance through the world.
 */
#include "platform/services/games_service_system.h"

#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"

namespace platform {

void GamesServiceSystem::beginFrame(World& world) {
    // The notice showing moves on by the time since the last frame, then new ones join.
    toast_.advance(world.time().unscaledDeltaTime());
    // Delivery must precede takeNewlyCompleted, so that an achievement completed by these answers
    // is announced in this frame and not the next.
    service_.deliver();
    for (const AchievementDefinition& def : service_.takeNewlyCompleted())
        toast_.push(text("achievement." + def.setting + ".title", def.title),
                    text("achievement." + def.setting + ".description", def.description));
}

GamesService* gamesService(World& world) {
    GamesServiceSystem* system = world.system<GamesServiceSystem>();
    return system ? &system->service() : nullptr;
}

GamesServiceConfig gamesServiceConfig(World& world, const RunSettings& settings) {
    GamesServiceConfig config;
    if (world.hasContent() && world.content().exists(AchievementCatalog::kFile))
        config.catalog = AchievementCatalog::load(world.content());
    else
        config.catalogProblem = std::string("the content has no ") + AchievementCatalog::kFile +
                                "; no achievement is known";
    config.dataFolder = settings.dataDir;
    // Either source is enough: the catalog can add a sign-in failure but cannot cancel one asked
    // for by the settings.
    config.signInFails = settings.signInFails || config.catalog.signInFails();
    return config;
}

namespace {
const bool installed = registerSystemInstaller(
    "services", frame_order::kServicesSystem, [](World& world, const RunSettings& settings) {
        world.addSystem<GamesServiceSystem>(gamesServiceConfig(world, settings));
    });
}  // namespace

}  // namespace platform
