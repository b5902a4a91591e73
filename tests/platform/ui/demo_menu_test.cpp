/*
 * Loads the demo menu from the content folder into a world with an input system, then drives it
 * with scripted keys alone and reads the results from the scene's widgets. The key presses build
 * on one another: each starts from the selection the last one left, so a widget added to the menu
 * or moved within it can change what the later keys reach.
 */
#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

using namespace platform;

// The demo menu in content loads and answers the keyboard: it keeps the widget content honest.
TEST(DemoMenu, LoadsAndAnswersTheKeyboard) {
    World world(std::make_shared<Content>(QUIMBY_SOURCE_DIR "/content"));
    InputSystem& input = InputSystem::install(world);
    world.loadSceneNow("scenes/demo_menu.json");
    auto frame = [&] { world.step(1.0 / 60); };
    // Press and release each get a frame of their own, so one tap is over before the next begins.
    auto tap = [&](const char* key) {
        input.scriptedKey(key, true);
        frame();
        input.scriptedKey(key, false);
        frame();
    };
    frame();
    EventSystem* events = EventSystem::current(world);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->selected()->name(), "Jugar");
    tap("Down");
    tap("Return");
    Text* status = world.findByName("Status")->getComponent<Text>();
    EXPECT_NE(status->text.find("Opciones"), std::string::npos) << status->text;
    tap("Down");
    tap("Down");
    tap("Right");
    EXPECT_NEAR(world.findFirst<Slider>()->value, 0.7f, 1e-5f);
    tap("Down");
    tap("Return");
    EXPECT_FALSE(world.findFirst<Toggle>()->isOn);
    EXPECT_FALSE(world.findByName("Title")->getComponent<Text>()->bold);
}
