/*
 * Loads the menu scene in the background and lets it in only when two conditions hold: the load
 * has reached its holding point and paso is set.
 */
#include "text/doTheIntro.h"

#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/scene_info.h"
#include "platform/core/world.h"

namespace quimby {

QUIMBY_COMPONENT(doTheIntro, t) {
    QUIMBY_FIELDS(t, audio);
    QUIMBY_FIELDS(t, paso);
    QUIMBY_OPS(t, dalePaso, Sonido);
}

namespace {
constexpr float kLoaded = 0.9f;  // a held load stands here until it may activate
}  // namespace

void doTheIntro::start() {
    platform::application().cursorLocked = true;
    startSequence(loadMenu());
}

platform::Sequence doTheIntro::loadMenu() {
    asyncLoad = world().loadSceneAsync(kMenuScene);
    // Held before the first wait, so a quick load cannot cut the story short.
    asyncLoad->allowSceneActivation = false;
    while (asyncLoad->progress() < kLoaded) co_await platform::nextFrame();
    while (!paso) co_await platform::nextFrame();
    asyncLoad->allowSceneActivation = true;
}

void doTheIntro::dalePaso() {
    // Only a flag, so it may be set before the load is ready; loadMenu still finds it when it gets
    // there.
    paso = true;
}

void doTheIntro::Sonido() {
    if (audio) audio->play();
}

}  // namespace quimby
