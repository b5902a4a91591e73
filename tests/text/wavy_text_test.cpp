// The wavy title: each character exactly its wave's height above its rest position, however
// many frames have passed, on the real clock, and around the new layout once the text changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "text/textoMeneo.h"

namespace {

// Fixture with one centred title on a canvas, waved by textoMeneo. Tests step the world, then
// compare each glyph with the wave computed independently from the clock.
class WavyText : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogEcho(false);
        world = std::make_unique<platform::World>(
            std::make_shared<platform::Content>(QUIMBY_SOURCE_DIR "/content"));
        platform::UiSystem::of(*world).setScreenSize({1280, 720});
        platform::Entity* canvas = world->createEntity("Canvas");
        canvas->addComponent<platform::Canvas>();
        platform::Entity* title = world->createEntity("Titulo", canvas);
        title->addComponent<platform::UiRect>()->sizeDelta = {900, 120};
        text = title->addComponent<platform::Text>();
        text->text = "Quimby";
        text->fontSize = 60;
        text->alignment = platform::TextAlignment::Center;
        // Its settings are left alone here, so the first test sees the component's defaults.
        wave = title->addComponent<quimby::textoMeneo>();
    }
    void TearDown() override {
        // The world goes first, while the log echo is still off, so its teardown stays quiet.
        world.reset();
        platform::setLogEcho(true);
    }

    void frames(int count, double step = 1.0 / 60) {
        for (int i = 0; i < count; ++i) world->step(step);
    }

    // Every character is at its rest position, raised (y down) by the wave at the real clock.
    void expectOnTheWave(const std::string& context) {
        SCOPED_TRACE(context);
        const double t = world->time().realTime();
        const auto& quads = text->quads();
        // With no quads the loop would check nothing and pass.
        ASSERT_FALSE(quads.empty());
        for (const platform::GlyphQuad& q : quads) {
            // With the defaults, at 0.5 s character 1 gives 5 * sin(0.5 * 2 + 2 * 1), about 0.71,
            // so its y is 0.71 less than at rest.
            const float up =
                wave->amplitude *
                static_cast<float>(std::sin(t * wave->speed + wave->frequency * q.characterIndex));
            EXPECT_FLOAT_EQ(q.position.x, q.restPosition.x) << q.characterIndex;
            EXPECT_NEAR(q.position.y, q.restPosition.y - up, 1e-4) << q.characterIndex;
        }
    }

    std::unique_ptr<platform::World> world;
    platform::Text* text = nullptr;
    quimby::textoMeneo* wave = nullptr;
};

TEST_F(WavyText, StartsWithTheSpecifiedWaveAndTakesTheRestPositions) {
    EXPECT_FLOAT_EQ(wave->amplitude, 5);
    EXPECT_FLOAT_EQ(wave->frequency, 2);
    EXPECT_FLOAT_EQ(wave->speed, 2);
    // The rest positions are taken during a frame, so one must run before they are read.
    frames(1);
    ASSERT_EQ(wave->originalVertices.size(), 1u);
    EXPECT_EQ(wave->originalVertices[0].size(), text->quads().size());
    EXPECT_EQ(wave->lastText, "Quimby");
    expectOnTheWave("first frame");
}

TEST_F(WavyText, NeverAccumulatesAtAnyFrameStep) {
    const struct {
        const char* name;
        int frames;
        double step;
    } rows[] = {
        {"a few frames", 7, 1.0 / 60}, {"a long run", 5000, 1.0 / 60}, {"slow frames", 300, 0.1}};
    // The rows share one world, so the clock runs on to about 113 s. A wave added to the previous
    // frame's position instead of the rest position would have drifted by then.
    for (const auto& row : rows) {
        frames(row.frames, row.step);
        expectOnTheWave(row.name);
    }
}

TEST_F(WavyText, WavesOnTheRealClockWhileTheGameIsPaused) {
    frames(10);
    world->time().timeScale = 0;
    // A copy of the number, since the quads move in the frames that follow.
    const float before = text->quads()[0].position.y;
    frames(20);
    expectOnTheWave("paused");
    // Needed besides the check above, which would also pass if the real clock itself had stopped.
    EXPECT_NE(text->quads()[0].position.y, before) << "the wave went on";
}

TEST_F(WavyText, AChangedTextWavesAroundItsOwnLayout) {
    frames(30);
    text->text = "Quimby y la bruja";  // another language's title: longer, laid out anew
    // A single frame must be enough both to lay out the new text and to wave it.
    frames(1);
    EXPECT_EQ(wave->lastText, "Quimby y la bruja");
    EXPECT_EQ(wave->originalVertices[0].size(), text->quads().size());
    expectOnTheWave("the frame of the change");
    frames(100);
    expectOnTheWave("long after");
    // From 17 characters down to one: rest positions kept from the longer text would no longer
    // match.
    text->text = "Q";
    frames(1);
    expectOnTheWave("shorter again");
}

TEST_F(WavyText, NeighboursAreFrequencyRadiansApart) {
    wave->amplitude = 10;
    wave->frequency = 0;  // no phase between characters: they all rise together
    frames(13);
    const auto& quads = text->quads();
    const float lift = quads[0].restPosition.y - quads[0].position.y;
    // Rules out a flat title, for which the equal heights below would prove nothing. After 13
    // frames the lift is about 4.
    EXPECT_GT(std::fabs(lift), 0.01f);
    for (const platform::GlyphQuad& q : quads)
        EXPECT_NEAR(q.restPosition.y - q.position.y, lift, 1e-4);
}

}  // namespace
