/*
 * Points the user data folder at a temporary directory before a test and restores the folder and
 * log echo afterwards, so saves and log lines can be checked in isolation. The sample record feeds
 * both the encoding and the loading tests.
 */
#pragma once
// A save folder of its own for each test, and a record with every field away from its default.
#include <gtest/gtest.h>

#include "core/playerData.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "temp_folder.h"

namespace savetest {

inline quimby::playerData fullRecord() {
    quimby::playerData d;
    d.watermelon = {true, false, true, true};
    d.currentWatermelons = 3;
    d.medals = std::vector<bool>(30, false);
    d.medals[29] = true;
    d.currentMedals = 1;
    // The repeated tier, the lone null and the closing pair of nulls each take a different path in
    // the encoder.
    d.gems = {"oro", "nada", std::nullopt, "oro", "platino", "max", std::nullopt, std::nullopt};
    d.gemsTime = {999.0f, 12.34f, 0.0f, -1.5f, 59.99f};
    d.currentGems = 2;
    d.totems = {false, true, false, false, true, true};
    d.currentTotems = 3;
    d.width = 1920;
    d.height = 1080;
    d.fullscreen = true;
    d.volumen = 0.35f;
    d.music = 0.8f;
    d.recienAbierto = false;
    d.muertesTotales = 123456;
    d.saltosTotales = -5;
    d.idioma = 7;
    d.characterNumber = 4;
    d.cosasRaras = {true, false};
    return d;
}

class SaveTest : public ::testing::Test {
  protected:
    testsupport::TempFolder temp;
    // Must stay below the temporary folder, because members are initialised in declaration order.
    std::filesystem::path saveFile = temp.path() / "player.save";

    void SetUp() override {
        platform::setUserDataFolder(temp.path());
        platform::setLogEcho(false);
        platform::clearLog();
    }
    void TearDown() override {
        platform::setUserDataFolder("");
        platform::setLogEcho(true);
    }
};

}  // namespace savetest
