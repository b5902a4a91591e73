/*
 * Shifts background layers by a share of the camera's travel. Each ParallaxEffect enters the
 * world's ParallaxLayers system when enabled and leaves it when disabled; its start records where
 * the layer and the camera stood. The system calls follow on its layers after late update and
 * after scene start, and follow works out the position afresh from those recorded origins.
 */
#include "camera/ParallaxEffect.h"

#include <algorithm>

#include "camera/sceneCameras.h"
#include "platform/core/application.h"
#include "platform/core/frame_order.h"
#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace quimby {

namespace {

// The initialiser runs for its side effect: it registers the installer that adds ParallaxLayers to
// a world. Without that system, onEnable finds nothing to join and no layer moves.
[[maybe_unused]] const bool kInstalled =
    platform::registerSystemInstaller("parallax", platform::frame_order::kParallaxSystem,
                                      [](platform::World& world, const platform::RunSettings&) {
                                          world.addSystem<ParallaxLayers>();
                                      });

}  // namespace

QUIMBY_COMPONENT(ParallaxEffect, t) {
    QUIMBY_FIELDS(t, moveX, moveBoth, parallaxMultiplier, cameraTransform, initialPosition,
                  initialCameraPosition);
}

platform::Vec2 ParallaxEffect::placed(platform::Vec2 initial, platform::Vec2 moved,
                                      float multiplier, bool moveX, bool moveBoth) {
    const bool alongX = moveX || moveBoth;
    // moveBoth overrides moveX; with both false the layer follows along y only. For an x start of
    // 10, a camera movement of 4 and a multiplier of 0.5, the layer lands at 12.
    const bool alongY = moveBoth || !moveX;
    return {alongX ? initial.x + moved.x * multiplier : initial.x,
            alongY ? initial.y + moved.y * multiplier : initial.y};
}

void ParallaxEffect::onEnable() {
    if (auto* layers = world().system<ParallaxLayers>()) layers->add(*this);
}

void ParallaxEffect::onDisable() {
    if (auto* layers = world().system<ParallaxLayers>()) layers->remove(*this);
}

void ParallaxEffect::start() {
    if (platform::Camera* camera = findMainCamera(world())) cameraTransform = &camera->entity();
    initialPosition = entity().position();
    if (cameraTransform) initialCameraPosition = cameraTransform->position();
    started_ = true;
}

void ParallaxEffect::follow() {
    // A layer joins the list on enable, which can be before its start has run; placing it then
    // would use origins not yet recorded and throw it to the wrong spot.
    if (!started_) return;
    if (!cameraTransform) {
        if (!warned_)
            platform::logLine("ParallaxEffect on '" + entity().name() +
                              "': the scene has no camera to follow");
        warned_ = true;
        return;
    }
    // Measured from the start rather than from the last frame, so rounding errors do not add up
    // and calling this twice in a frame is harmless.
    const platform::Vec2 moved = cameraTransform->position() - initialCameraPosition;
    entity().setPosition(placed(initialPosition, moved, parallaxMultiplier, moveX, moveBoth));
}

void ParallaxLayers::add(ParallaxEffect& layer) {
    // Adding is idempotent, so a layer is placed once per pass.
    if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end())
        layers_.emplace_back(&layer);
}

void ParallaxLayers::remove(ParallaxEffect& layer) {
    std::erase_if(layers_,
                  [&](const platform::Ref<ParallaxEffect>& l) { return !l || l == &layer; });
}

void ParallaxLayers::afterLateUpdate(platform::World&) {
    placeAll();
}

void ParallaxLayers::afterSceneStart(platform::World&) {
    placeAll();
}

void ParallaxLayers::placeAll() {
    // Layers are held by Ref, and those whose target is gone are dropped before the loop.
    std::erase_if(layers_, [](const platform::Ref<ParallaxEffect>& l) { return !l; });
    for (const auto& layer : layers_)
        if (layer && layer->isActiveAndEnabled()) layer->follow();
}

}  // namespace quimby
