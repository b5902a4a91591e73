#pragma once
// A world drawing headless into a 1280x720 offscreen picture, with a content folder of its
// own in a temporary directory, and a way to read back the pixels drawn.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/application.h"

#include <nlohmann/json.hpp>
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace rendertest {

struct Rgb {
    int r, g, b;
};

class RenderWorld : public testing::Test {
  protected:
    RenderWorld() {
        // A case of a table is named "Test/case": one folder (removed at the end), not a
        // folder left behind with the case's folder in it.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root_ = std::filesystem::temp_directory_path() /
                ("quimby-render-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        platform::setLogEcho(false);
        platform::clearLog();
    }
    ~RenderWorld() override {
        world_.reset();
        platform::setLogEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    // A square SVG of one flat colour, `pixels` wide (one world unit at 100 pixels per unit).
    void writeSquare(const std::string& relative, const std::string& fill, int pixels = 100) {
        std::string n = std::to_string(pixels);
        write(relative, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" +
                            n + "\"><rect width=\"" + n + "\" height=\"" + n + "\" fill=\"" + fill +
                            "\"/></svg>");
    }

    platform::World& world() {
        if (!world_) {
            world_ = std::make_unique<platform::World>(std::make_shared<platform::Content>(root_));
            // The installed systems, as the game has them, drawing offscreen.
            platform::runSettings().headless = true;
            platform::installSystems(*world_, platform::runSettings());
            render_ = platform::RenderSystem::find(*world_);
            EXPECT_NE(render_, nullptr);
        }
        return *world_;
    }
    platform::RenderSystem& render() {
        world();
        return *render_;
    }

    void loadScene(const std::string& entities) {
        world().loadSceneDocument(nlohmann::json::parse(R"({"entities": )" + entities + "}"),
                                  {"test", -1, ""});
    }

    Rgb pixel(int x, int y) {
        SDL_Renderer* r = render().renderer();
        Uint32 value = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderFlush(r);
        EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0)
            << SDL_GetError();
        return {static_cast<int>((value >> 16) & 255), static_cast<int>((value >> 8) & 255),
                static_cast<int>(value & 255)};
    }

    std::filesystem::path root_;
    std::unique_ptr<platform::World> world_;
    platform::RenderSystem* render_ = nullptr;
};

inline void expectNear(Rgb got, Rgb want, int tolerance, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

}  // namespace rendertest
