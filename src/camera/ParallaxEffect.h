#pragma once
// A background layer that moves by a fraction of the main camera's movement since start, so
// far things drift slower than near ones. It is placed after the cameras have settled each
// frame (ParallaxLayers below): a layer that followed the camera of the frame before would
// shiver against the view.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world_system.h"

namespace quimby {

class ParallaxEffect : public platform::Component {
  public:
    // Content: which axes follow the camera, and by what fraction of its movement.
    bool moveX = true;
    bool moveBoth = false;
    float parallaxMultiplier = 0;

    // State, taken at start.
    platform::Ref<platform::Entity> cameraTransform;
    platform::Vec2 initialPosition;
    platform::Vec2 initialCameraPosition;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Puts the layer where the camera's movement since start says (the frame's placement).
    void follow();

    // Where a layer goes for a camera movement `moved` since start.
    static platform::Vec2 placed(platform::Vec2 initial, platform::Vec2 moved, float multiplier,
                                 bool moveX, bool moveBoth);

  private:
    bool started_ = false;
    bool warned_ = false;
};

// Places every enabled layer once the cameras have moved in a frame, and again when a scene
// starts and its cameras frame their targets, so the first picture is right too.
class ParallaxLayers : public platform::WorldSystem {
  public:
    void add(ParallaxEffect& layer);
    void remove(ParallaxEffect& layer);
    void afterLateUpdate(platform::World& world) override;
    void afterSceneStart(platform::World& world) override;

  private:
    void placeAll();
    std::vector<platform::Ref<ParallaxEffect>> layers_;
};

}  // namespace quimby
