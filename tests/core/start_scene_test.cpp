// The start scene as the game ships it, and the music table check at load.
#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "manager_fixture.h"
#include "menus/StartLoader.h"
#include "platform/core/content.h"
#include "platform/core/content_error.h"
#include "platform/core/log.h"

namespace coregametest {
namespace {

using quimby::gameMANAGEMENT;

// Runs the manager tests against the content folder in the source tree, so a change to the shipped
// scene or its tables can break them.
class StartScene : public ManagerTest {
  protected:
    std::shared_ptr<platform::Content> content =
        std::make_shared<platform::Content>(std::string(QUIMBY_SOURCE_DIR) + "/content");
    void SetUp() override {
        // The base setup comes first; the world is then made again with the shipped content.
        ManagerTest::SetUp();
        makeWorld(false, content);
    }
    // Parses the file anew on each call, so a test may edit its copy without affecting another.
    nlohmann::json document() const {
        std::ifstream file(std::string(QUIMBY_SOURCE_DIR) + "/content/scenes/inicio.json");
        return nlohmann::json::parse(file);
    }
};

TEST_F(StartScene, HoldsTheManagerWithItsContentValues) {
    // Without the hand-off to the main menu, whose components this test does not build.
    nlohmann::json doc = document();
    nlohmann::json& entities = doc["entities"];
    // An entity without a name reads as an empty string and is kept.
    entities.erase(
        std::remove_if(entities.begin(), entities.end(),
                       [](const nlohmann::json& e) { return e.value("name", "") == "Arranque"; }),
        entities.end());
    world->loadSceneDocument(doc, {"inicio", 0, "scenes/inicio.json"});
    gameMANAGEMENT* m = gameMANAGEMENT::Instancia.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->watermelon.size(), 25u);
    EXPECT_EQ(m->medals.size(), 25u);
    EXPECT_EQ(m->gems, std::vector<std::string>(25, "nada"));
    EXPECT_EQ(m->gemsTime, std::vector<float>(25, 999.0f));
    EXPECT_EQ(m->totems.size(), 5u);
    EXPECT_EQ(m->cosasRaras.size(), 3u);
    ASSERT_TRUE(m->Character);
    EXPECT_EQ(m->Character.path(), "templates/hero.json");
    ASSERT_TRUE(m->audioGame);
    EXPECT_TRUE(m->audioGame->loop);
    EXPECT_TRUE(m->indicadorConectado);
    ASSERT_GE(m->audioChoose.size(), 33u);
    // The game's forty tunes are all different; the demo and gallery rows after the outro
    // borrow one of them.
    std::set<const platform::AudioClip*> distinct;
    // Every row must have a clip longer than four seconds, but only the first 40 go into the set.
    // Needing 40 distinct clips therefore also means that the table has at least 40 rows.
    for (std::size_t i = 0; i < m->audioChoose.size(); ++i) {
        const auto& clip = m->audioChoose[i];
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->duration(), 4.0) << clip->name;
        if (i < 40) distinct.insert(clip.get());
    }
    EXPECT_EQ(distinct.size(), 40u);
    // Loading the start scene is enough to leave a save file on disk.
    EXPECT_TRUE(std::filesystem::exists(saveFile()));

    // The sign-in indicator goes with the manager into the next scene.
    world->loadSceneDocument(nlohmann::json{{"entities", nlohmann::json::array()}},
                             {"otra", 5, ""});
    frame(3);
    EXPECT_EQ(gameMANAGEMENT::Instancia.get(), m);
    EXPECT_TRUE(m->indicadorConectado);
    EXPECT_EQ(m->audioGame->clip, m->audioChoose[4]);
}

TEST_F(ManagerTest, TheStartSceneGoesOnToTheMainMenu) {
    makeWorld(false, tinyContent());
    world->loadSceneNow(0);
    // The loader's target is not set here, so its default of build index 1 is what gets tested.
    world->createEntity("Arranque")->addComponent<quimby::StartLoader>();
    frame();
    EXPECT_EQ(world->activeScene().buildIndex, 1);
    EXPECT_EQ(world->activeScene().name, "otra");
}

TEST_F(StartScene, TheShippedStartSceneLoadsBuildIndexOne) {
    nlohmann::json doc = document();
    int loaders = 0;
    for (const auto& entity : doc["entities"])
        for (const auto& component : entity.value("components", nlohmann::json::array()))
            if (component["type"] == "StartLoader") {
                ++loaders;
                // A loader that leaves the field out counts as 1, in line with the component's
                // default.
                EXPECT_EQ(component.value("buildIndex", 1), 1);
            }
    EXPECT_EQ(loaders, 1);
    EXPECT_EQ(content->buildIndexOf("menu"), 1);
}

TEST_F(StartScene, TooFewMusicClipsNamesTheFileEntityAndField) {
    nlohmann::json doc = document();
    // Counts the managers edited. Without the check, a scene with no manager would leave the
    // document unchanged and the failure would point at the wrong cause.
    std::size_t trimmed = 0;
    for (auto& entity : doc["entities"])
        if (entity.contains("components"))
            for (auto& component : entity["components"])
                if (component["type"] == "gameMANAGEMENT") {
                    nlohmann::json& clips = component["audioChoose"];
                    // Keeps the first two clips, which the error should report as the number held.
                    clips.erase(clips.begin() + 2, clips.end());
                    ++trimmed;
                }
    ASSERT_EQ(trimmed, 1u);
    try {
        world->loadSceneDocument(doc, {"inicio", 0, "scenes/inicio.json"});
        FAIL() << "no content error";
    } catch (const platform::ContentError& error) {
        std::string message = error.what();
        // One clip for each build index except 0, worked out from the shipped table so that the
        // test follows it when scenes are added.
        const std::string needed =
            "need at least " + std::to_string(world->content().buildTable().size() - 1);
        for (const std::string& part :
             {std::string("scenes/inicio.json"), std::string("GameManager"),
              std::string("audioChoose"), std::string("holds 2"), needed})
            EXPECT_NE(message.find(part), std::string::npos)
                << part << " missing from: " << message;
    }
    // The rejected load must not leave a manager registered as the instance.
    EXPECT_FALSE(gameMANAGEMENT::Instancia);
}

}  // namespace
}  // namespace coregametest
