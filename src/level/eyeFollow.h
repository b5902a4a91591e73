#pragma once
// An eye that looks toward the hero: straight ahead while he is within a unit of it either
// way, to its left or its right beyond that.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace platform {
class SpriteRenderer;
}

namespace quimby {

class eyeFollow : public platform::Component {
  public:
    static constexpr float kDeadZone = 1;
    static constexpr const char* kSpawnedHeroName = "Player(Clone)";
    static constexpr const char* kHeroName = "Player";

    // Content: 0 the hero in front, 1 the hero to its left, 2 to its right.
    std::vector<platform::Sprite> movimientos;

    // State.
    platform::Ref<platform::Entity> player;
    platform::Ref<platform::SpriteRenderer> renderer;

    // The spawned hero exists one frame after the level starts.
    void LateStart();
    // The sprite for the eye at x = eye and the hero at x = hero.
    static std::size_t spriteFor(float eye, float hero);

    void start() override;
    void update() override;
};

}  // namespace quimby
