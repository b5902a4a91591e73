#pragma once
// The smallest world the hero needs: physics, sound and input, a ground block, and a hero
// with a body, a box collider, a sound source and the controller. The manager exists only
// as the shared instance (its own updates never run), so tests set gamepadConnected
// themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/gameMANAGEMENT.h"
#include "menus/gameMenuManagement.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "player/PlayerMovement.h"

namespace herotest {

class HeroTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.02;  // one physics step per frame

    std::unique_ptr<platform::World> world;
    platform::InputSystem* input = nullptr;
    quimby::gameMANAGEMENT* manager = nullptr;
    quimby::gameMenuManagement* menu = nullptr;
    platform::Entity* heroEntity = nullptr;
    quimby::PlayerMovement* hero = nullptr;
    platform::Rigidbody2D* body = nullptr;

    void SetUp() override;
    void TearDown() override;

    // A static block; the ground under the hero is one of these at the origin.
    platform::Entity* addBlock(platform::Vec2 center, platform::Vec2 size, bool oneWay = false);
    // A trigger area with a tag.
    platform::Entity* addArea(platform::Vec2 center, platform::Vec2 size, const std::string& tag);
    void frames(int count = 1);
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Frames until `done` holds (at most `limit`); returns the frames stepped.
    template <class Fn>
    int framesUntil(Fn done, int limit = 500) {
        int n = 0;
        while (!done() && n < limit) {
            frames();
            ++n;
        }
        return n;
    }
    // Puts the hero on the ground and lets him settle there.
    void standOnGround();
    // A jump as the beat gives it.
    void jump(float power);
    // The hero high above everything, just past the top of a jump.
    void airborneAtTop(float height = 60);
    // A silent clip long enough that every one-shot of a test is still playing at its end.
    static platform::ClipPtr longClip();
    // One-shots playing on a source.
    int oneShots(const platform::AudioSource& source) const;
    void key(const std::string& name, bool down) { input->scriptedKey(name, down); }
};

}  // namespace herotest
