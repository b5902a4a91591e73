#include "progression/ghostRunner.h"

#include <string>

#include "platform/core/content_error.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "progression/ghostFile.h"
#include "progression/timerClock.h"

namespace quimby {

QUIMBY_COMPONENT(ghostRunner, t) {
    QUIMBY_FIELDS(t, figure, showing, position, samples, bestTime, clock);
}

void ghostRunner::start() {
    hide();
    clock = world().findFirst<timerClock>();
    // Only a timed run races the best one.
    if (!clock || !clock->melonCogido || !figure) return;
    const std::string scene = world().activeScene().name;
    path_ = ghost::read(scene);
    if (!path_) return;
    if (!loadSprites()) {
        path_.reset();
        return;
    }
    samples = static_cast<std::int32_t>(path_->samples.size());
    bestTime = path_->bestTime;
}

// The file names the hero's frames by their content references; one that the content does not
// hold spoils the file like any other damage.
bool ghostRunner::loadSprites() {
    sprites_.clear();
    if (!world().hasContent()) return true;
    try {
        for (const std::string& reference : path_->sprites)
            sprites_.push_back(platform::loadSprite(world().content(), reference));
    } catch (const platform::ContentError& e) {
        platform::logLine("Ghost file of scene '" + path_->sceneName + "' ignored: " + e.what());
        sprites_.clear();
        return false;
    }
    return true;
}

void ghostRunner::hide() {
    showing = false;
    if (figure && figure->activeSelf()) figure->setActive(false);
}

void ghostRunner::lateUpdate() {
    if (!path_ || !clock || !figure) {
        hide();
        return;
    }
    const float elapsed = static_cast<float>(world().time().gameTime()) - clock->tiempoInicio;
    const std::optional<ghost::Sample> pose = ghost::poseAt(*path_, elapsed);
    if (!pose) {
        // Past its last sample the ghost is done for this run.
        path_.reset();
        hide();
        return;
    }
    if (!figure->activeSelf()) figure->setActive(true);
    position = {pose->x, pose->y};
    figure->setPosition(position);
    if (auto* look = figure->getComponent<platform::SpriteRenderer>()) {
        look->flipX = pose->flipX;
        if (pose->sprite < sprites_.size()) look->sprite = sprites_[pose->sprite];
    }
    showing = true;
}

}  // namespace quimby
