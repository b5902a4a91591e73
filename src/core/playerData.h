#pragma once
// The saved record: progress and settings as the save file holds them, in stored order, and
// the conversion between the record and the file's bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/nrbf_object.h"

namespace quimby {

class playerData {
  public:
    playerData() = default;

    std::vector<bool> watermelon;
    std::int32_t currentWatermelons = 0;
    std::vector<bool> medals;
    std::int32_t currentMedals = 0;
    std::vector<std::optional<std::string>> gems;  // a null entry survives a save and a load
    std::vector<float> gemsTime;
    std::int32_t currentGems = 0;
    std::vector<bool> totems;
    std::int32_t currentTotems = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool fullscreen = false;
    float volumen = 1;
    float music = 1;
    bool recienAbierto = true;
    std::int32_t muertesTotales = 0;
    std::int32_t saltosTotales = 0;
    std::int32_t idioma = 0;
    std::int32_t characterNumber = 0;
    std::vector<bool> cosasRaras;

    bool operator==(const playerData&) const = default;
};

// The class record the file stores: class "playerData", the 20 fields as members in order.
platform::nrbf::ClassObject toSaveRecord(const playerData& data);

// Takes the fields back from a record of any member order; throws platform::StorageError
// naming the member when the record is not of the save's shape (a missing, extra, null or
// differently typed member).
playerData fromSaveRecord(const platform::nrbf::ClassObject& record);

std::vector<std::uint8_t> encodePlayerData(const playerData& data);
// Throws platform::StorageError for a damaged stream or one of another shape.
playerData decodePlayerData(std::span<const std::uint8_t> bytes);

}  // namespace quimby
