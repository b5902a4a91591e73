/*
 * Stateless helpers that look things up in the world and tolerate absent targets: a lookup that
 * finds nothing gives an empty Ref, and an action without its target is skipped.
 */
#include "level/setPieceHelpers.h"

#include "core/gameMANAGEMENT.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera_noise.h"
#include "platform/render/virtual_camera.h"
#include "platform/services/games_service.h"
#include "platform/services/games_service_system.h"

namespace quimby::setpieces {

platform::Ref<platform::CameraNoise> followCameraNoise(platform::World& world) {
    if (platform::VirtualCamera* camera = world.findFirst<platform::VirtualCamera>())
        return camera->entity().getComponent<platform::CameraNoise>();
    return {};
}

platform::Ref<gameMANAGEMENT> findGameManager(platform::World& world) {
    // The shared instance wins, and the world is searched only when it is empty.
    if (gameMANAGEMENT::Instancia) return gameMANAGEMENT::Instancia;
    return world.findFirst<gameMANAGEMENT>();
}

bool isHero(const platform::Collider& other) {
    return other.entity().compareTag("Player");
}

void playClip(platform::AudioSource* source, const std::vector<platform::ClipPtr>& clips,
              std::size_t index) {
    // The index is tested before the element is read, and an empty slot in the list is skipped
    // too.
    if (source && index < clips.size() && clips[index]) source->playOneShot(clips[index]);
}

void reportAchievement(platform::World& world, gameMANAGEMENT* manager,
                       const std::string& setting) {
    if (!manager) return;
    if (manager->estoyConectado) {
        if (platform::GamesService* service = platform::gamesService(world)) {
            const std::string& id = service->achievementId(setting);
            if (!id.empty()) service->reportProgress(id, 100.0);
        }
    }
    // Runs offline, without a service and for an empty id as well; only a null manager skips it.
    manager->sumaPlatino();
}

}  // namespace quimby::setpieces
