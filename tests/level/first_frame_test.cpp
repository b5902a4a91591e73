// The first picture of a level, as the drawing would make it at the end of the frame in which
// the level loads: when the start scene hands over to the first level, and when a death
// reloads it. The hero must be there and drawn, the death counter must show the count, and
// the main camera must frame the hero from inside the level's camera bounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "menus/StartLoader.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/camera_confiner.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/text.h"
#include "player/PlayerMovement.h"
#include "player/deathCounter.h"
#include "temp_folder.h"

namespace {

using platform::Vec2;
constexpr double kFrameStep = 1.0 / 60.0;

bool insidePolygon(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

class FirstFrame : public ::testing::Test {
  protected:
    testsupport::TempFolder data;
    std::shared_ptr<platform::Content> content;
    std::unique_ptr<platform::World> world;
    platform::RenderSystem* render = nullptr;
    bool loadedThisFrame = false;
    struct Owner : platform::Object {
    } owner;

    void SetUp() override {
        platform::setLogEcho(false);
        platform::RunSettings& settings = platform::runSettings();
        settings.headless = true;
        settings.frameStep = kFrameStep;
        settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
        settings.dataDir = data.path().string();
        platform::setUserDataFolder(data.path());
        platform::globalRandom().seed(settings.seed);
        platform::application() = platform::Application{};
        content = std::make_shared<platform::Content>(settings.contentDir);
        world = std::make_unique<platform::World>(content);
        platform::installSystems(*world, settings);
        render = platform::RenderSystem::find(*world);
        ASSERT_NE(render, nullptr);
        world->addSceneLoadedHandler(
            owner, [this](const platform::SceneInfo&) { loadedThisFrame = true; });
    }
    void TearDown() override {
        world.reset();
        platform::setUserDataFolder({});
        platform::setLogEcho(true);
    }

    // The start scene, pointed at the first level instead of the main menu, so that the level
    // loads in the frame after the start scene as a load from another scene.
    void startTowardsTheLevel() {
        world->loadSceneNow(0);
        auto* next = world->findFirst<quimby::StartLoader>();
        ASSERT_NE(next, nullptr);
        next->buildIndex = content->buildIndexOf("nivel_1");
    }

    // Steps until a frame loads a scene; false when none does within `limit` frames.
    bool stepUntilALoad(int limit) {
        for (int i = 0; i < limit; ++i) {
            loadedThisFrame = false;
            world->step(kFrameStep);
            if (loadedThisFrame) return true;
        }
        return false;
    }

    // What the end of this frame draws, checked against the level as it starts.
    void expectTheLevelAsItStarts(int deaths) {
        ASSERT_EQ(world->activeScene().name, "nivel_1");
        platform::Entity* hero = world->findWithTag("Player");
        ASSERT_NE(hero, nullptr) << "the hero is not spawned";
        auto* sprite = hero->getComponent<platform::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isActiveAndEnabled() && sprite->sprite) << "the hero is not drawn";

        auto* counter = world->findFirst<quimby::deathCounter>();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(counter->contadorMuertes);
        EXPECT_EQ(counter->contadorMuertes->text, std::to_string(deaths));

        platform::Camera* camera = render->mainCamera();
        platform::VirtualCamera* follow = render->liveVirtualCamera();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->followTarget(), hero);
        const platform::CameraView view = camera->view();
        const Vec2 half{view.halfWidth(), view.halfHeight};
        const Vec2 c = camera->entity().position();
        const Vec2 p = hero->position();
        EXPECT_TRUE(std::abs(p.x - c.x) <= half.x && std::abs(p.y - c.y) <= half.y)
            << "the hero at " << p.x << ", " << p.y << " is outside the view centred at " << c.x
            << ", " << c.y;
        auto* confiner = follow->getComponent<platform::CameraConfiner>();
        ASSERT_NE(confiner, nullptr);
        const std::vector<Vec2>& bounds = confiner->worldPolygon();
        ASSERT_GE(bounds.size(), 3u);
        const float inset = 0.01f;  // the confined edge lies on the bounds
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}}) {
            Vec2 at{c.x + corner.x * (half.x - inset), c.y + corner.y * (half.y - inset)};
            EXPECT_TRUE(insidePolygon(bounds, at))
                << "the view's corner " << at.x << ", " << at.y << " is outside the bounds";
        }
    }
};

TEST_F(FirstFrame, TheStartSceneHandsOverToALevelThatIsAlreadyThere) {
    startTowardsTheLevel();
    ASSERT_TRUE(stepUntilALoad(60)) << "the start scene never loads the level";
    expectTheLevelAsItStarts(0);
}

TEST_F(FirstFrame, ALevelReloadedAfterADeathShowsTheNewAttemptAtOnce) {
    startTowardsTheLevel();
    ASSERT_TRUE(stepUntilALoad(60));
    for (int i = 0; i < 30; ++i) world->step(kFrameStep);
    platform::Entity* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    hero->getComponent<quimby::PlayerMovement>()->Muerte();
    ASSERT_TRUE(stepUntilALoad(120)) << "the death never reloads the level";
    expectTheLevelAsItStarts(1);
}

}  // namespace
