#pragma once
// Replays the level's best run as a see-through hero. On a run the chronometer times, it reads
// the level's ghost file at start and moves its figure along the path in step with the
// chronometer, between the samples; the figure has no collider and touches nothing, and goes
// at the end of the path. A ghost file that cannot be used is left out with one log line.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "progression/ghostPath.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

namespace quimby {

class timerClock;

class ghostRunner : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::Entity> figure;  // what is drawn: a sprite, tinted see-through

    // State.
    bool showing = false;      // the figure is out on the path this frame
    platform::Vec2 position;   // where it is drawn
    std::int32_t samples = 0;  // of the path replayed, 0 when there is none
    float bestTime = 0;        // the time of the run replayed
    platform::Ref<timerClock> clock;

    void start() override;
    void lateUpdate() override;

  private:
    bool loadSprites();
    void hide();

    std::optional<ghost::Path> path_;
    std::vector<platform::Sprite> sprites_;
};

}  // namespace quimby
