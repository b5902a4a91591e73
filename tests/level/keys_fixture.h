#pragma once
// A small world for the level's keys, doors, coins and switches: the shipped templates placed
// in a scene document, the manager as a dormant shared instance with empty progress, a result
// screen, and stand-ins for the hero's body and a robot shot whose colliders tests hand to the
// objects' trigger handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "temp_folder.h"

namespace platform {
class Collider;
}  // namespace platform

namespace quimby {
class gameMANAGEMENT;
class resultMenu;
}  // namespace quimby

namespace leveltest {

class LevelObjectsTest : public ::testing::Test {
  public:
    static constexpr double kFrame = 0.02;  // one physics step per frame

  protected:
    testsupport::TempFolder folder;
    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    quimby::resultMenu* result = nullptr;

    void SetUp() override;
    void TearDown() override;

    // A scene entity from a shipped template ("key" for templates/level/key.json).
    static nlohmann::json placed(const std::string& id, const std::string& templateName,
                                 nlohmann::json overrides = nlohmann::json::object());
    // Builds the scene and runs its first frame (the starts).
    void load(nlohmann::json entities);

    void frames(int count = 1);
    // Runs until the game clock has gone `seconds` further.
    void seconds(double s);
    platform::Entity* entity(const std::string& name) const;
    template <typename T>
    T* component(const std::string& name) const {
        platform::Entity* e = entity(name);
        return e ? e->getComponent<T>() : nullptr;
    }

    // Trigger colliders of bodies tagged as the hero, a robot shot and something else.
    platform::Collider& hero();
    platform::Collider& shot();
    platform::Collider& stone();

  private:
    platform::Collider& toucher(const std::string& tag);
};

}  // namespace leveltest
