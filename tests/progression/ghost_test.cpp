// The ghost of the best run in a level: the recorder keeps the path of a timed run and writes
// it only when the run sets a new best time; the runner replays a ghost file in step with the
// chronometer and leaves out, with one log line, a file it cannot use.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "case_names.h"
#include "goal_fixture.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"
#include "progression/ghostFile.h"
#include "progression/ghostRecorder.h"
#include "progression/ghostRunner.h"
#include "progression/progressSlots.h"
#include "temp_folder.h"

namespace goaltest {
namespace {

namespace fs = std::filesystem;
using quimby::ghost::Path;

constexpr const char* kScene = "nivel_test";  // the scene name GoalTest loads
constexpr const char* kWalk = "hero/sprites/walk_1.svg";

// Puts a recorder and a runner on one entity of the goal level, with the figure they show and hide
// as its child, so hiding it leaves both components active.
class GhostTest : public GoalTest {
  protected:
    testsupport::TempFolder data;
    quimby::ghostRecorder* recorder = nullptr;
    quimby::ghostRunner* runner = nullptr;
    platform::Entity* figure = nullptr;

    void SetUp() override {
        GoalTest::SetUp();
        platform::setUserDataFolder(data.path());
    }
    // The base class destroys the world first, so no ghost component outlives the folder setting
    // it was started under.
    void TearDown() override {
        GoalTest::TearDown();
        platform::setUserDataFolder({});
    }

    // The level with the ghost beside its chronometer, timed when `replay`, from a best time.
    void loadLevel(bool replay, float best = quimby::progress::kNoTime,
                   const Layout& layout = Layout{}) {
        // The chronometer times only a level whose goal is already held, so this flag decides
        // whether the run counts. It must be set before load() starts the scene.
        manager->watermelon[kLevel] = replay;
        manager->gems[kLevel] = replay ? "oro" : "nada";
        // A test may have shortened the array to leave this level without a slot; the size check
        // keeps the write inside it.
        if (manager->gemsTime.size() > kLevel) manager->gemsTime[kLevel] = best;
        load(layout);
        // Drawn facing left in his walk, which the path keeps.
        auto* look = heroEntity->addComponent<platform::SpriteRenderer>();
        look->sprite = platform::loadSprite(world->content(), kWalk);
        look->flipX = true;
        platform::Entity* ghost = world->createEntity("Ghost");
        figure = world->createEntity("Figure", ghost);
        figure->addComponent<platform::SpriteRenderer>();
        figure->setActive(false);
        recorder = ghost->addComponent<quimby::ghostRecorder>();
        runner = ghost->addComponent<quimby::ghostRunner>();
        runner->figure = figure;
        frames(1);
    }

    // The hero walks to x = 9 in `count` frames, then to the goal when `finish`.
    void walk(int count, bool finish) {
        // Counting from 1 ends the walk at exactly x = 9, short of the goal's trigger, which
        // begins at 9.5. With count = 40 each frame of 0.02 s moves him 0.225, so the walk takes
        // 0.8 s.
        for (int i = 1; i <= count; ++i) {
            heroEntity->setPosition(
                {9.0f * static_cast<float>(i) / static_cast<float>(count), 0.5f});
            frames(1);
        }
        if (finish) touchGoal();
        frames(2);
    }

    fs::path file() const { return quimby::ghost::filePath(kScene); }
    // Runs on the game clock, so it stands still while timeScale is 0. Needs a level with a
    // chronometer, since clock is dereferenced.
    float elapsed() const {
        return static_cast<float>(world->time().gameTime()) - clock->tiempoInicio;
    }
};

struct RecordCase {
    std::string what;
    bool replay;
    float best;
    bool finish;
    bool written;
};

class GhostRecording : public GhostTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(GhostRecording, WritesOnlyANewBestTime) {
    const RecordCase& c = GetParam();
    loadLevel(c.replay, c.best);
    walk(40, c.finish);
    EXPECT_EQ(fs::exists(file()), c.written);
    EXPECT_EQ(recorder->written, c.written);
    if (!c.written) return;
    const std::optional<Path> path = quimby::ghost::read(kScene);
    ASSERT_TRUE(path);
    // The file holds the time that became the level's best.
    EXPECT_EQ(path->bestTime, clock->tiempoFinal);
    EXPECT_EQ(path->bestTime, bestTime());
    EXPECT_EQ(path->sampleRate, 30);
    // One sample every 1/30 s from the start to the goal, the hero going right.
    EXPECT_NEAR(static_cast<double>(path->samples.size()), path->bestTime * 30 + 1, 2);
    EXPECT_EQ(path->samples.front().x, 0);
    for (std::size_t k = 1; k < path->samples.size(); ++k)
        EXPECT_GE(path->samples[k].x, path->samples[k - 1].x) << k;
    EXPECT_GT(path->samples.back().x, 8);
    EXPECT_EQ(path->sprites, std::vector<std::string>{kWalk});
    // He moves right but is drawn facing left, so flipX must come from his renderer and not from
    // the direction of travel.
    for (const quimby::ghost::Sample& sample : path->samples) {
        EXPECT_EQ(sample.sprite, 0);
        EXPECT_TRUE(sample.flipX);
    }
}

// The goal records no time for a level without a best-time slot, so its runs are no best.
TEST_F(GhostTest, ALevelWithoutABestTimeSlotWritesNothing) {
    // Seven entries, 0 to 6, leave no slot for level 7.
    manager->gemsTime.resize(kLevel);
    loadLevel(true);
    walk(30, true);
    // Shows that the run was timed, so the missing slot, not an untimed run, is what kept the file
    // from being written.
    ASSERT_TRUE(clock->timechecked);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(GhostTest, WithoutAChronometerNothingIsRecordedOrShown) {
    Layout layout;
    layout.chronometer = false;
    loadLevel(true, quimby::progress::kNoTime, layout);
    EXPECT_TRUE(platform::logContains("the scene has no timerClock, no ghost is recorded"));
    walk(30, true);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(runner->showing);
}

// The walk lasts 0.8 s and the goal touch adds a few frames, so a stored 5 or 999 is beaten and
// 0.25 is not. The first case finishes too, but untimed, so it has no time to compare.
INSTANTIATE_TEST_SUITE_P(
    Cases, GhostRecording,
    ::testing::Values(RecordCase{"a first finish is not timed", false, 999, true, false},
                      RecordCase{"a first timed run", true, 999, true, true},
                      RecordCase{"a run faster than the best", true, 5, true, true},
                      RecordCase{"a run slower than the best", true, 0.25f, true, false},
                      RecordCase{"a run that never reaches the goal", true, 999, false, false}),
    testsupport::caseNames([](const RecordCase& c) { return c.what; }));

TEST_F(GhostTest, ANewBestReplacesADamagedFile) {
    data.write("ghosts/nivel_test.ghost", "not a ghost at all");
    loadLevel(true);
    walk(30, true);
    ASSERT_TRUE(quimby::ghost::read(kScene));
}

// A path of one second at 10 samples a second: x = 10 t, facing left after half a second.
Path straightRun() {
    Path p;
    p.sceneName = kScene;
    p.sampleRate = 10;
    p.bestTime = 1;
    const std::uint16_t walkSprite = p.spriteIndex(kWalk);
    // Both ends count: 10 steps of 0.1 s need 11 samples, and k = 5 is the one at 0.5 s.
    for (int k = 0; k <= 10; ++k)
        p.samples.push_back({static_cast<float>(k), 0.5f, k >= 5, walkSprite});
    return p;
}

TEST_F(GhostTest, TheGhostRunsInStepWithTheChronometerAndGoesAtTheEnd) {
    ASSERT_TRUE(quimby::ghost::write(straightRun()));
    loadLevel(true);
    EXPECT_EQ(runner->samples, 11);
    EXPECT_EQ(runner->bestTime, 1);
    auto* look = figure->getComponent<platform::SpriteRenderer>();
    // Twenty frames of 0.02 s stay inside the one-second path. At 0.25 s, for example, the time
    // falls halfway between samples 2 and 3, which puts the figure at x = 2.5.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_TRUE(runner->showing);
        ASSERT_TRUE(figure->activeSelf());
        // Between the samples around the chronometer's time.
        EXPECT_NEAR(figure->position().x, 10 * elapsed(), 1e-3f);
        EXPECT_EQ(runner->position.x, figure->position().x);
        EXPECT_EQ(look->sprite.reference(), kWalk);
        EXPECT_EQ(look->flipX, elapsed() >= 0.5f);
    }
    // A pause holds it where it is.
    const platform::Vec2 held = runner->position;
    // With game time stopped the chronometer's time stays the same, and so must the ghost's place
    // in the path.
    world->time().timeScale = 0;
    frames(10);
    EXPECT_EQ(runner->position.x, held.x);
    world->time().timeScale = 1;
    // The ghost is checked before each step; the step that ends the loop has carried the time past
    // the last sample at 1 s, so the figure must be gone by then.
    while (elapsed() <= 1.0f) {
        ASSERT_TRUE(runner->showing);
        frames(1);
    }
    EXPECT_FALSE(runner->showing);
    EXPECT_FALSE(figure->activeSelf());
    frames(20);
    EXPECT_FALSE(figure->activeSelf());
}

TEST_F(GhostTest, AnUntimedRunShowsNoGhost) {
    ASSERT_TRUE(quimby::ghost::write(straightRun()));
    loadLevel(false);
    frames(10);
    EXPECT_FALSE(runner->showing);
    EXPECT_FALSE(figure->activeSelf());
    // The file is valid, so zero samples shows that the runner took nothing from it because the
    // run is untimed.
    EXPECT_EQ(runner->samples, 0);
}

struct BadFile {
    std::string what;
    std::function<void(const testsupport::TempFolder&)> make;
    std::string logged;
};

class GhostBadFile : public GhostTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(GhostBadFile, IsLeftOutWithOneLogLine) {
    GetParam().make(data);
    loadLevel(true);
    frames(10);
    EXPECT_FALSE(runner->showing);
    EXPECT_FALSE(figure->activeSelf());
    // SetUp clears the log, so the lines counted come from this test alone. Ten frames have passed
    // by now; a runner that tried the file again on each would log more than once.
    int lines = 0;
    for (const std::string& line : platform::loggedLines())
        if (line.find("Ghost file") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find(GetParam().logged), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1);
}

// Encodes the path directly and drops the last `cut` bytes, which must not exceed the encoded
// size. The file name is fixed whatever p.sceneName says; that is how another scene's file ends up
// in this level's place.
void writeBytes(const testsupport::TempFolder& data, const Path& p, std::size_t cut = 0) {
    std::vector<std::uint8_t> b = quimby::ghost::encode(p);
    b.resize(b.size() - cut);
    data.write("ghosts/nivel_test.ghost", std::string(b.begin(), b.end()));
}

// Changes the table entry before encoding, so the checksum fits the altered name and the file is
// refused for its sprite, not as damaged.
void writeWithSprite(const testsupport::TempFolder& data, const std::string& reference) {
    Path p = straightRun();
    p.sprites[0] = reference;
    writeBytes(data, p);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostBadFile,
    ::testing::Values(
        BadFile{"truncated", [](const auto& d) { writeBytes(d, straightRun(), 5); },
                "bad checksum"},
        BadFile{"another scene's",
                [](const auto& d) {
                    Path p = straightRun();
                    p.sceneName = "nivel_2";
                    writeBytes(d, p);
                },
                "made in scene 'nivel_2'"},
        BadFile{"a sprite the content does not hold",
                [](const auto& d) { writeWithSprite(d, "hero/sprites/nowhere.svg"); },
                "nowhere.svg"},
        BadFile{"a sprite outside the content",
                [](const auto& d) { writeWithSprite(d, "../../../etc/passwd"); }, "etc/passwd"},
        BadFile{"a sprite that is no picture",
                [](const auto& d) { writeWithSprite(d, "build.json"); }, "build.json"},
        BadFile{"a sprite that is a folder",
                [](const auto& d) { writeWithSprite(d, "hero/sprites"); }, "hero/sprites"},
        BadFile{"a frame of a sheet that has none",
                [](const auto& d) { writeWithSprite(d, "input.json#walk"); }, "input.json"},
        BadFile{"a folder in its place",
                [](const auto& d) { fs::create_directories(d.path() / "ghosts/nivel_test.ghost"); },
                "nivel_test.ghost"}),
    testsupport::caseNames([](const BadFile& c) { return c.what; }));

}  // namespace
}  // namespace goaltest
