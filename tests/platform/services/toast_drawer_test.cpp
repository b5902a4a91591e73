/*
 * Draws a toast with a real renderer and compares the pixels of its box while it shows and after
 * it has gone. The box is taken from the toast at rest, since no frame can be had once it has
 * finished.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/render/render_system.h"
#include "platform/services/toast_drawer.h"
#include "service_fixture.h"

namespace {

using servicestest::ServiceTest;

// Rows are read without padding, at four bytes a pixel, so the result has w * h entries. A failed
// read is recorded as a test failure.
std::vector<Uint32> pixels(SDL_Renderer* renderer, const SDL_Rect& rect) {
    std::vector<Uint32> out(static_cast<std::size_t>(rect.w) * rect.h);
    if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, out.data(),
                             rect.w * static_cast<int>(sizeof(Uint32))) != 0)
        ADD_FAILURE() << SDL_GetError();
    return out;
}

TEST_F(ServiceTest, ToastDrawsItsBoxWhileItShowsAndLeavesNothingAfter) {
    platform::RenderOptions options;
    options.width = 640;
    options.height = 360;
    auto& render = world->addSystem<platform::RenderSystem>(options);
    ASSERT_TRUE(platform::installToastDrawer(*world));
    ASSERT_NE(render.renderer(), nullptr);
    auto& toast = world->system<platform::GamesServiceSystem>()->toast();

    signIn();
    service->reportProgress("chest1", 100);
    frame(30);  // fully in after 0.3 s
    auto shown = toast.frame(render.screenSize());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->opacity, 1);
    const SDL_Rect box{static_cast<int>(shown->box.position.x),
                       static_cast<int>(shown->box.position.y), static_cast<int>(shown->box.size.x),
                       static_cast<int>(shown->box.size.y)};
    const std::vector<Uint32> during = pixels(render.renderer(), box);

    frame(180);
    ASSERT_FALSE(toast.showing());
    const std::vector<Uint32> after = pixels(render.renderer(), box);
    EXPECT_NE(during, after);
    // The box is mostly its own colour, with the texts in it.
    std::size_t differing = 0;
    // Each unequal pixel adds 1. Of a box of 10000 pixels more than 5000 must differ, so a few
    // stray ones are not enough.
    for (std::size_t i = 0; i < during.size(); ++i) differing += during[i] != after[i];
    EXPECT_GT(differing, during.size() / 2);
}

}  // namespace
