// Clips driving what the player sees: a sprite renderer's frame, tint and mirroring, and a
// collider switched by a bool track, as the level's animations use them.
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

class AnimatedRenderer : public rendertest::RenderWorld {};

// One clip drives four targets at once: the sprite, its alpha and its mirroring on the animated
// entity, and a collider on a child reached by the track's path.
TEST_F(AnimatedRenderer, ClipsSetSpriteTintFlipAndTheColliderSwitch) {
    writeSquare("sprites/a.svg", "#ff0000");
    writeSquare("sprites/b.svg", "#00ff00");
    write("anim/blink.clip.json", R"({"length": 1, "tracks": [
        {"type": "sprite", "keys": [{"time": 0, "sprite": "sprites/a.svg"}, {"time": 0.5, "sprite": "sprites/b.svg"}]},
        {"type": "float", "property": "color.a", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
        {"type": "bool", "property": "SpriteRenderer.flipX", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
        {"type": "bool", "path": "Spikes", "property": "BoxCollider.enabled",
         "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}]})");
    // The controller names its clip relative to its own folder: "blink.clip.json" is the file
    // written as anim/blink.clip.json.
    write("anim/blink.controller.json",
          R"({"states": [{"name": "blink", "clip": "blink.clip.json"}]})");
    loadScene(
        R"([{"name": "Trap", "components": [{"type": "SpriteRenderer", "sprite": "sprites/a.svg"},
                    {"type": "Animator", "controller": "anim/blink.controller.json"}],
                  "children": [{"name": "Spikes", "components": [{"type": "BoxCollider", "size": [1, 1]}]}]}])");
    platform::Entity* trap = world().findByName("Trap");
    auto* sprite = trap->getComponent<platform::SpriteRenderer>();
    auto* spikes = trap->findChild("Spikes")->getComponent<platform::BoxCollider>();
    struct Sample {
        // Seconds to advance from the previous sample, not a time in the clip: the two samples
        // look at 0.25 and 0.25 + 0.3 = 0.55.
        double step;
        const char* frame;
        float alpha;
        bool flipped;
        bool colliderOn;
    };
    // Alpha runs evenly from 1 to 0 over the second, so it is 0.75 and then 0.45. The sprite and
    // bool tracks are not blended: they hold the first key until 0.5, then switch, which is why
    // the samples sit on either side of that time.
    const Sample samples[] = {
        {0.25, "sprites/a.svg", 0.75f, false, false},
        {0.3, "sprites/b.svg", 0.45f, true, true},
    };
    for (const Sample& s : samples) {
        world().step(s.step);
        EXPECT_EQ(sprite->sprite.reference(), s.frame);
        EXPECT_NEAR(sprite->color.a, s.alpha, 1e-4f);
        EXPECT_EQ(sprite->flipX, s.flipped);
        EXPECT_EQ(spikes->enabled(), s.colliderOn);
    }
}

}  // namespace
