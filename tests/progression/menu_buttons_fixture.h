#pragma once
// The main menu reduced to its level buttons and totem icons: each case builds a scene of the
// pieces it needs over a manager with the content's empty progress (the shared instance, kept
// across loads, whose own updates never run), so that a test sets the progress first and then
// opens the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/gameMANAGEMENT.h"
#include "platform/core/world.h"

namespace menutest {

class MenuButtonsTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;

    void SetUp() override;
    void TearDown() override;

    // Builds a menu scene of these entities (or this one entity) and runs its first frame.
    void open(const nlohmann::json& entities);
    void frames(int count = 1);
    platform::Entity* entity(const std::string& path) const;
    // Whether the component of that type on the entity at `path` is enabled.
    bool enabled(const std::string& path, const char* type) const;
    bool active(const std::string& path) const;

    // A level's progress in the manager.
    void finish(int level, bool medal = false, const char* tier = "nada", float time = 999);
};

}  // namespace menutest
