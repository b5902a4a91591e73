// Background layers that follow a fraction of the camera's movement.
#include <string>

#include "camera/ParallaxEffect.h"
#include "camera_fixture.h"
#include "platform/core/application.h"
#include "platform/core/content.h"
#include "platform/core/run_settings.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/render_system.h"
#include "platform/render/texture_cache.h"
#include "platform/render/virtual_camera.h"

namespace cameratest {
namespace {

using platform::Vec2;
using quimby::ParallaxEffect;

// One combination of the two flags, used both for the bare calculation and for a layer in a
// running world.
struct Axes {
    const char* name;
    bool moveX;
    bool moveBoth;
    Vec2 expected;  // from (10, 5), the camera moved by (4, -2), multiplier 0.5
};

// The camera's movement times 0.5 is (2, -1), and the flags choose which part of it is added to
// (10, 5).
const Axes kAxes[] = {
    {"sideways only by default", true, false, {12, 5}},
    {"both axes", true, true, {12, 4}},
    {"both axes whatever moveX says", false, true, {12, 4}},
    {"neither flag follows vertically only", false, false, {10, 4}},
};

TEST(ParallaxPlacement, AxesTable) {
    for (const Axes& row : kAxes) {
        SCOPED_TRACE(row.name);
        const Vec2 got = ParallaxEffect::placed({10, 5}, {4, -2}, 0.5f, row.moveX, row.moveBoth);
        EXPECT_FLOAT_EQ(got.x, row.expected.x);
        EXPECT_FLOAT_EQ(got.y, row.expected.y);
    }
}

// A world with the game's systems (headless drawing, which settles the follow cameras).
class ParallaxTest : public CameraTest {
  protected:
    // The systems go into the world before the camera exists. The camera stands at (1, 2) and not
    // at the origin, so a layer that used its position instead of its movement would fail.
    void SetUp() override {
        CameraTest::SetUp();
        platform::RunSettings settings = platform::runSettings();
        settings.headless = true;
        platform::installSystems(*world, settings);
        camera = world->createEntity("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<platform::Camera>()->orthographicSize = 6;
        camera->setPosition({1, 2});
    }
    // The fields can be set after the component is added because the layer does not start before
    // the next frame.
    ParallaxEffect* layer(Vec2 at, float multiplier, bool moveX = true, bool moveBoth = false) {
        platform::Entity* e = world->createEntity("Layer");
        e->setPosition(at);
        auto* p = e->addComponent<ParallaxEffect>();
        p->parallaxMultiplier = multiplier;
        p->moveX = moveX;
        p->moveBoth = moveBoth;
        return p;
    }
    platform::Entity* camera = nullptr;
};

// The camera is not put back between rows: it starts them at (1, 2), (5, 0), (9, -2) and (13, -4).
// Each new layer must therefore take its own starting point, and the expected places stay the same
// because they depend on the movement alone.
TEST_F(ParallaxTest, EachAxesRowFollowsTheCameraThroughTheFrame) {
    for (const Axes& row : kAxes) {
        SCOPED_TRACE(row.name);
        ParallaxEffect* p = layer({10, 5}, 0.5f, row.moveX, row.moveBoth);
        frames();  // its start takes the camera where it is
        EXPECT_EQ(p->cameraTransform.get(), camera);
        EXPECT_FLOAT_EQ(p->initialCameraPosition.x, camera->position().x);
        EXPECT_FLOAT_EQ(p->initialCameraPosition.y, camera->position().y);
        camera->setPosition(camera->position() + Vec2{4, -2});
        frames();
        EXPECT_FLOAT_EQ(p->entity().position().x, row.expected.x);
        EXPECT_FLOAT_EQ(p->entity().position().y, row.expected.y);
        // The frame after this lets the removal take effect before the next row adds its layer.
        world->destroy(&p->entity());
        frames();
    }
}

// The camera moves 20 to the right. Multiplier 0 leaves the layer still, 0.9 moves it 18, and 1
// moves it the full 20, from 3 to 23, so it keeps its place on the screen.
TEST_F(ParallaxTest, MultipliersFromStillToLockedOnTheView) {
    ParallaxEffect* still = layer({0, 0}, 0);
    ParallaxEffect* far = layer({0, 0}, 0.9f);
    ParallaxEffect* locked = layer({3, 0}, 1);
    frames();
    camera->setPosition({21, 2});
    frames();
    EXPECT_FLOAT_EQ(still->entity().position().x, 0);
    EXPECT_FLOAT_EQ(far->entity().position().x, 18);
    EXPECT_FLOAT_EQ(locked->entity().position().x, 23);
}

// The follow camera moves after late update; the layer must move in that same frame, or it
// trails the view by a frame and shivers.
TEST_F(ParallaxTest, MovesInTheFrameTheFollowCameraMoves) {
    // Without blending and damping the camera reaches the target at once, so each frame has a
    // movement to compare.
    camera->addComponent<platform::CameraBrain>()->blendTime = 0;
    platform::Entity* target = world->createEntity("Target");
    // The target begins where the camera already stands.
    target->setPosition({1, 2});
    auto* rig = world->createEntity("Rig")->addComponent<platform::VirtualCamera>();
    rig->setFollow(target);
    rig->damping = {0, 0};
    rig->orthographicSize = 6;
    ParallaxEffect* p = layer({0, 0}, 0.5f, true, true);
    frames();
    // Taken after the first frame, when the layer has started and the camera has settled.
    const Vec2 start = camera->position();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        target->setPosition(target->position() + Vec2{0.5f, 0.25f});
        frames();
        const Vec2 moved = camera->position() - start;
        // Without this a camera that never moved would pass, since the layer would match it at 0.
        ASSERT_GT(moved.x, 0);
        // A layer one frame late would be 0.25 behind here, half of the target's 0.5 per frame.
        EXPECT_FLOAT_EQ(p->entity().position().x, moved.x * 0.5f);
        EXPECT_FLOAT_EQ(p->entity().position().y, moved.y * 0.5f);
    }
}

// The camera moves 8 while the layer is off. Once enabled the layer goes straight to 8 * 0.5 = 4,
// because its place is worked out from the starting points and not added up frame by frame.
TEST_F(ParallaxTest, ADisabledLayerStaysWhereItIs) {
    ParallaxEffect* p = layer({0, 0}, 0.5f);
    frames();
    p->setEnabled(false);
    camera->setPosition({9, 2});
    frames();
    EXPECT_FLOAT_EQ(p->entity().position().x, 0);
    p->setEnabled(true);
    frames();
    EXPECT_FLOAT_EQ(p->entity().position().x, 4);
}

TEST_F(ParallaxTest, WithoutACameraItStaysAndSaysSo) {
    // The camera has to be gone before the layer starts, since that is when the layer looks for
    // one.
    world->destroy(camera);
    frames();
    ParallaxEffect* p = layer({2, 3}, 0.5f);
    frames(3);
    EXPECT_FLOAT_EQ(p->entity().position().x, 2);
    EXPECT_TRUE(platform::logContains("ParallaxEffect on 'Layer': the scene has no camera"));
}

// The menu's map is cut into pictures small enough to make quickly: none of the SVG pictures
// its test camera rasterizes, at each world and over the whole map, is over 2048 pixels a side
// (the sky's gradient bitmap is only scaled, which is cheap).
TEST_F(CameraTest, TheWorldMapIsCutIntoSmallPictures) {
    screen(1280, 720);
    platform::RunSettings settings = platform::runSettings();
    settings.headless = true;
    // Replaces the fixture's world with one that reads the game's real content folder; TearDown
    // resets this one instead.
    world = std::make_unique<platform::World>(
        std::make_shared<platform::Content>(QUIMBY_SOURCE_DIR "/content"));
    platform::installSystems(*world, settings);
    world->loadSceneNow("scenes/world_map_test.json");
    // Seven seconds at 60 frames a second, so that pictures first needed later in the scene are
    // counted too.
    for (int i = 0; i < 7 * 60; ++i) world->step(1.0 / 60);
    auto* render = platform::RenderSystem::find(*world);
    ASSERT_NE(render, nullptr);
    const auto& made = render->textures().rasterizations();
    // An empty list would let the loop below pass without checking a picture.
    ASSERT_FALSE(made.empty());
    for (const platform::Rasterization& r : made) {
        if (r.file.ends_with(".png")) continue;
        SCOPED_TRACE(r.file);
        EXPECT_LE(r.width, 2048);
        EXPECT_LE(r.height, 2048);
    }
    // SetUp cleared the log, so no layer of this scene has reported a problem.
    EXPECT_FALSE(platform::logContains("ParallaxEffect on"));
}

}  // namespace
}  // namespace cameratest
