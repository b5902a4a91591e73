#pragma once
// A world with sound, input and the games service, a throw-away data folder, and a manager
// built with the start scene's array lengths and a table of silent music clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gameMANAGEMENT.h"
#include "core/playerData.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/services/games_service.h"
#include "platform/text/language.h"

namespace coregametest {

class ManagerTest : public ::testing::Test {
  protected:
    std::filesystem::path data;
    std::unique_ptr<platform::World> world;
    platform::GamesService* service = nullptr;
    platform::InputSystem* input = nullptr;
    std::vector<platform::ClipPtr> clips;

    void SetUp() override;
    void TearDown() override;

    // A new world over the same data folder, with content when given.
    void makeWorld(bool signInFails = false, std::shared_ptr<platform::Content> content = nullptr);
    // A content folder in the data folder whose build table holds scenes "inicio" and "otra",
    // both empty.
    std::shared_ptr<platform::Content> tinyContent() const;
    // A manager with content values; `configure` runs before its creation step.
    quimby::gameMANAGEMENT* makeManager(
        const std::function<void(quimby::gameMANAGEMENT&)>& configure = {});
    void frame(int count = 1);
    // Frames until the games service has answered everything asked so far.
    void settle();

    std::filesystem::path saveFile() const { return data / "player.save"; }
    // The record the start scene's values give.
    static quimby::playerData contentRecord();
    void writeSave(const quimby::playerData& record) const;
    quimby::playerData readSave() const;
    int count(const std::string& line) const;
    // Logged lines that hold `text`.
    int countContaining(const std::string& text) const;
};

}  // namespace coregametest
