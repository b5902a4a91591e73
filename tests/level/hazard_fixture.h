#pragma once
// The beat's small level plus the hazards' templates as shipped: objects are placed from the
// content and the hero's touch is handed to them as the physics would.
#include "beat_fixture.h"
#include "platform/core/template_asset.h"
#include "platform/physics/box_collider.h"

namespace hazardtest {

class HazardTest : public beattest::BeatTest {
  protected:
    // A copy of templates/level/<name>.json at `at`.
    platform::Entity* place(const std::string& name, platform::Vec2 at) {
        return world->instantiate(
            platform::loadTemplate(*world, "templates/level/" + name + ".json"), at);
    }
    platform::Collider& heroCollider() {
        return *heroEntity->getComponent<platform::BoxCollider>();
    }
    template <class T>
    void enter(T& target) {
        target.onTriggerEnter(heroCollider());
    }
    template <class T>
    void leave(T& target) {
        target.onTriggerExit(heroCollider());
    }
};

}  // namespace hazardtest
