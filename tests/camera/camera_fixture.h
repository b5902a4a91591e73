#pragma once
// A world without drawing: the main camera's screen is the resolution the game asked for,
// which each test sets and the fixture puts back.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace cameratest {

class CameraTest : public ::testing::Test {
  protected:
    std::unique_ptr<platform::World> world;
    int savedWidth = 0;
    int savedHeight = 0;

    void SetUp() override {
        platform::setLogEcho(false);
        platform::clearLog();
        savedWidth = platform::application().requestedWidth;
        savedHeight = platform::application().requestedHeight;
        world = std::make_unique<platform::World>();
    }
    void TearDown() override {
        world.reset();
        platform::application().requestedWidth = savedWidth;
        platform::application().requestedHeight = savedHeight;
        platform::setLogEcho(true);
    }
    void screen(int width, int height) {
        platform::application().requestedWidth = width;
        platform::application().requestedHeight = height;
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) world->step(0.02);
    }
};

}  // namespace cameratest
