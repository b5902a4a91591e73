// cambiarAudio at every scene load: the music table by build index and by scene name.
#include "case_names.h"
#include "core/gameMANAGEMENT.h"
#include "manager_fixture.h"
#include "platform/core/log.h"

namespace coregametest {
namespace {

using quimby::gameMANAGEMENT;

struct SceneMusic {
    const char* name;
    int buildIndex;
    int characterNumber;
    int clip;  // the audioChoose entry set afterwards, -1 for the clip played before
    float pitch;
    bool playing;
};

class MusicTable : public ManagerTest, public ::testing::WithParamInterface<SceneMusic> {};

TEST_P(MusicTable, SwitchesTheMusicForTheLoadedScene) {
    const SceneMusic& c = GetParam();
    gameMANAGEMENT* m =
        makeManager([&c](gameMANAGEMENT& g) { g.characterNumber = c.characterNumber; });
    platform::AudioSource& source = *m->audioGame;
    // A tune from elsewhere playing at an odd pitch, as after a bonus level.
    source.clip = clips[5];
    source.pitch = 0.5f;
    source.play();

    world->loadSceneDocument(nlohmann::json{{"entities", nlohmann::json::array()}},
                             {c.name, c.buildIndex, ""});
    frame();
    EXPECT_EQ(source.clip, c.clip < 0 ? clips[5] : clips[c.clip]);
    EXPECT_EQ(source.pitch, c.pitch);
    EXPECT_EQ(source.isPlaying(), c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MusicTable,
    ::testing::Values(SceneMusic{"inicio", 0, 0, -1, 1.0f, false},  // the start scene is silent
                      SceneMusic{"menu", 1, 0, 0, 1.0f, true},
                      SceneMusic{"nivel_1", 2, 0, 1, 1.0f, true},
                      SceneMusic{"nivel_5", 6, 4, 5, 0.5f, true},  // already playing: left alone
                      SceneMusic{"silencio", 18, 0, 17, 1.0f, false},
                      SceneMusic{"bonus_3", -1, 4, 30, -1.0f, true},
                      SceneMusic{"bonus_1", -1, 0, 28, 0.5f, true},  // the pitch is not reset here
                      SceneMusic{"bonus_5", -1, 2, 32, 0.5f, true},
                      SceneMusic{"animacionIntro", -1, 0, 1, 1.0f, true},
                      SceneMusic{"nivel_25", 22, 0, 38, 1.0f, true},  // the boss, by name
                      SceneMusic{"nivel_25", 39, 0, 38, 1.0f, true},  // and at its place
                      SceneMusic{"animacionOutro", -1, 0, -1, 0.5f, false}),
    testsupport::caseNames([](const SceneMusic& c) {
        std::string index = c.buildIndex < 0 ? "" : "_build" + std::to_string(c.buildIndex);
        return c.name + index + "_character" + std::to_string(c.characterNumber);
    }));

TEST_F(ManagerTest, OutroStopsTheMusicAndSaysSo) {
    makeManager();
    world->loadSceneDocument(nlohmann::json{{"entities", nlohmann::json::array()}},
                             {"animacionOutro", 30, ""});
    EXPECT_EQ(count("llego hasta aqui"), 1);
}

TEST_F(ManagerTest, WithoutAMusicSourceSceneLoadsLeaveEverythingAlone) {
    gameMANAGEMENT* m = makeManager([](gameMANAGEMENT& g) { g.audioGame.reset(); });
    world->loadSceneDocument(nlohmann::json{{"entities", nlohmann::json::array()}},
                             {"animacionOutro", 1, ""});
    EXPECT_EQ(count("llego hasta aqui"), 0);
    EXPECT_FALSE(m->audioGame);
}

}  // namespace
}  // namespace coregametest
