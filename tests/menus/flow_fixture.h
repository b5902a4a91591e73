#pragma once
// The flow test ground as shipped (scenes/flow_test.json: the hero, the level interface and the
// in-game menu with its result screen), in a world with every system the game installs,
// drawing offscreen. The manager exists only as the shared instance kept across loads (its
// own updates never run), with the start scene's array lengths and a music source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "player/PlayerMovement.h"
#include "progression/resultMenu.h"
#include "temp_folder.h"

namespace flowtest {

class FlowTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    testsupport::TempFolder data;
    std::unique_ptr<platform::World> world;
    platform::InputSystem* input = nullptr;
    quimby::gameMANAGEMENT* manager = nullptr;
    platform::AudioSource* music = nullptr;
    quimby::gameMenuManagement* menu = nullptr;
    quimby::resultMenu* results = nullptr;
    quimby::PlayerMovement* hero = nullptr;
    int loads = 0;  // scene loads since the test began

    void SetUp() override;
    void TearDown() override;

    // Loads the flow test ground at once and finds its menu, result screen and hero.
    void loadLevel();
    // After a scene change: the new scene's menu, result screen and hero.
    void refresh();
    void frames(int count = 1, double step = kFrame);
    // Frames up to `t` seconds of real time since the test world was made.
    void untilReal(double t);
    double realTime() const;
    void key(const std::string& name, bool down) { input->scriptedKey(name, down); }
    // Down in one frame, up in the next.
    void press(const std::string& name);
    // Frames until the re-arm timer lets the menu open.
    void untilArmed();

    struct LoadCounter : platform::Object {
    } owner_;
};

}  // namespace flowtest
