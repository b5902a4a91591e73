#pragma once
// The height of a platformer's follow camera. The view heads for the height of the ground the
// target last stood on, so a jump does not bob it; in the air it only finishes the move it had
// begun on landing, and otherwise moves only to keep the target inside a band of the screen
// (a flight, a launch, a fall past the ground it left). Landing higher or lower sets the new
// ground and the view eases there.
namespace platform {

struct HeightFraming {
    float offset = 0;    // the view centre's height over the target's when framed
    float above = 1e9f;  // how far over the view centre the target may go (the band's top)
    float below = 1e9f;  // how far under it (the band's bottom)
    float deadZone = 0;  // half height the target may roam around its framed place
    float damping = 0;   // seconds to close 99% of a gap
};

class HeightHold {
  public:
    // Forgets the ground: the next step takes the target's height as it (a new target, a cut).
    void reset() { known_ = false; }
    // The view's height after `dt`, from `cameraY`, for a target at `targetY` that stands on
    // something or not.
    float step(float cameraY, float targetY, bool standing, const HeightFraming& framing, float dt);
    // The view's height framing the target at once (a snap); takes its height as the ground.
    float frame(float targetY, const HeightFraming& framing);
    float groundHeight() const { return ground_; }

  private:
    float ground_ = 0;
    bool known_ = false;
    bool settling_ = false;  // still easing toward the ground set on the last landing
};

}  // namespace platform
