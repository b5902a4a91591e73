#pragma once
// The smallest level the beat and the death need: physics, sound and input, a long ground
// block, and a hero with a body, a box collider, a sound source, the controller and the beat.
// The manager exists only as the shared instance (its own updates never run).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "abilities/jumpClock.h"
#include "core/gameMANAGEMENT.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"
#include "temp_folder.h"

namespace beattest {

inline constexpr double kFrame = 0.02;  // one physics step per frame

using testsupport::TempFolder;

class BeatTest : public ::testing::Test {
  protected:
    std::unique_ptr<platform::World> world;
    quimby::gameMANAGEMENT* manager = nullptr;
    platform::Entity* heroEntity = nullptr;
    quimby::PlayerMovement* hero = nullptr;
    quimby::jumpClock* clock = nullptr;
    platform::Rigidbody2D* body = nullptr;

    void SetUp() override;
    void TearDown() override;

    // A fresh world over `content` (the repository's content when null) with the manager and
    // the ground; the manager's entity is kept across scene loads.
    void makeWorld(std::shared_ptr<platform::Content> content = nullptr, bool withInput = true);

    // Builds the hero; tests that need something in place before his start call it late.
    void makeHero(platform::Vec2 at = {0, 0.5f});
    platform::Entity* addBlock(platform::Vec2 center, platform::Vec2 size);
    platform::Entity* addArea(platform::Vec2 center, platform::Vec2 size, const std::string& tag);
    void frames(int count = 1);
    // Frames until the game clock reaches `t` seconds.
    void until(double t);
    static platform::ClipPtr silentClip();
};

}  // namespace beattest
