#pragma once
// A level reduced to what its goal needs: the in-game menu, the watermelon of level kLevel at
// x = 10 with its light and particles, the medal on its root at x = 5, the chronometer with
// its display and tier icons, the record panel, a ground and the hero on it. The manager is
// the shared instance (its own updates never run) with the content's empty progress, kept
// across loads so that a test may set progress before the level is built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gameMANAGEMENT.h"
#include "platform/core/world.h"
#include "player/PlayerMovement.h"
#include "progression/Medal.h"
#include "progression/Watermelon.h"
#include "progression/myRecord.h"
#include "progression/timerClock.h"
#include "progression/timerExtra.h"
#include "progression/totemLogic.h"

namespace goaltest {

// Counts its entity's deactivations: the hero's controls come back on in his own update while
// the game runs, so a test sees the goal switch them off only this way.
class SwitchProbe : public platform::Component {
  public:
    int switchedOff = 0;
    void onDisable() override { ++switchedOff; }
};

class GoalTest : public ::testing::Test {
  public:
    static constexpr double kFrame = 0.02;  // one physics step per frame
    static constexpr int kLevel = 7;        // a level of world 2
    static constexpr float kGoalX = 10;
    static constexpr float kMedalX = 5;

  protected:
    // What the level holds besides its goal.
    struct Layout {
        bool medal = true;
        bool chronometer = true;
        std::vector<float> records = {60, 45, 35, 28, 22};
    };

    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    quimby::Watermelon* melon = nullptr;
    quimby::Medal* medal = nullptr;
    quimby::timerClock* clock = nullptr;
    quimby::timerExtra* extra = nullptr;
    quimby::myRecord* record = nullptr;
    quimby::PlayerMovement* hero = nullptr;
    platform::Entity* heroEntity = nullptr;
    platform::Entity* pocket = nullptr;  // the hero's touch controls
    SwitchProbe* pocketProbe = nullptr;

    void SetUp() override;
    void TearDown() override;

    // Builds the level (after the test has set the progress it starts from) and lets it start.
    void load(const Layout& layout);
    void load() { load(Layout{}); }
    // A totem level: the menu, the totem at x = 10 with its light and particles, the hero.
    quimby::totemLogic* loadTotemLevel(int numTotem, int numNivel);

    void frames(int count = 1);
    // The hero put down at x, on the ground; a few frames let the physics notice him.
    void heroTo(float x);
    void touchMedal() { heroTo(kMedalX); }
    void touchGoal() { heroTo(kGoalX); }

    // The level's slots in the manager.
    bool goalHeld() const { return manager->watermelon[kLevel]; }
    bool medalHeld() const { return manager->medals[kLevel]; }
    std::string tier() const { return manager->gems[kLevel]; }
    float bestTime() const { return manager->gemsTime[kLevel]; }

    platform::Entity* entity(const std::string& name) const;
    // The ground and the hero on it at x = 0, with his touch controls.
    void addHero();

  private:
    nlohmann::json levelDocument(const Layout& layout) const;
};

}  // namespace goaltest
