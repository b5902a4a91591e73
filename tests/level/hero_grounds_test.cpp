// The hero's test grounds as shipped: floors, planks and walls laid out with tiled sprites
// show whole tiles one world unit square, as the Tiled levels draw the same art. A tile cut
// short shows the wrong part of it: earth above the grass, the plank's legs over it, the
// stones' rounded corners meeting in stars.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "temp_folder.h"

using namespace platform;

namespace {

class HeroGrounds : public ::testing::TestWithParam<const char*> {};

TEST_P(HeroGrounds, TiledSpritesShowWholeOneUnitTiles) {
    testsupport::TempFolder data;
    setUserDataFolder(data.path());
    RunSettings& settings = runSettings();
    settings.headless = true;
    settings.contentDir = std::string(QUIMBY_SOURCE_DIR) + "/content";
    application() = Application{};
    setLogEcho(false);
    {
        World world(std::make_shared<Content>(settings.contentDir));
        installSystems(world, settings);
        world.loadSceneNow(std::string("scenes/") + GetParam() + ".json");
        int terrain = 0;
        for (SpriteRenderer* r : world.findAll<SpriteRenderer>(true)) {
            if (r->drawMode != SpriteDrawMode::Tiled) continue;
            const std::string& name = r->entity().name();
            Vec2 tile = r->sprite.worldSize();
            // Terrain art is one Tiled cell, one unit square; anything else tiles at its size.
            if (r->sprite.reference().rfind("tiles/", 0) == 0) {
                ++terrain;
                EXPECT_FLOAT_EQ(tile.x, 1) << name << ": " << r->sprite.reference();
                EXPECT_FLOAT_EQ(tile.y, 1) << name << ": " << r->sprite.reference();
            }
            if (tile.x <= 0 || tile.y <= 0) continue;
            for (float tiles : {r->size.x / tile.x, r->size.y / tile.y})
                EXPECT_NEAR(tiles, std::round(tiles), 1e-4) << name << " cuts a tile";
        }
        EXPECT_GE(terrain, 3) << "the ground, the plank and the wall";
    }
    setLogEcho(true);
    setUserDataFolder({});
}

INSTANTIATE_TEST_SUITE_P(Scenes, HeroGrounds,
                         ::testing::Values("hero_test", "hero_robot_test", "hero_glider_test"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
