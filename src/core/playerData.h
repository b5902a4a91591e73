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

// The saved record's fields, one line a field in the order the file stores them:
// X(type, name, initial value, when the game manager takes the saved value back). The record,
// the file's member names, the game manager's own fields of the same names, their registration
// and the copying between manager and record all come from this one list.
//   Progress  at creation (outside the demo) and by CargarDatos
//   Setting   at creation, always
//   Personal  at creation with the progress, not by CargarDatos (the language, rare things)
//   Stored    written into the save, never taken back
#define QUIMBY_PLAYER_DATA_FIELDS(X)                                     \
    X(std::vector<bool>, watermelon, {}, Progress)                       \
    X(std::int32_t, currentWatermelons, 0, Progress)                     \
    X(std::vector<bool>, medals, {}, Progress)                           \
    X(std::int32_t, currentMedals, 0, Progress)                          \
    X(SavedTiers, gems, {}, Progress)             /* "nada" ... "max" */ \
    X(std::vector<float>, gemsTime, {}, Progress) /* 999 = none */       \
    X(std::int32_t, currentGems, 0, Progress)                            \
    X(std::vector<bool>, totems, {}, Progress)                           \
    X(std::int32_t, currentTotems, 0, Progress)                          \
    X(std::int32_t, width, 0, Setting)                                   \
    X(std::int32_t, height, 0, Setting)                                  \
    X(bool, fullscreen, false, Setting)                                  \
    X(float, volumen, 1, Setting)                                        \
    X(float, music, 1, Setting)                                          \
    X(bool, recienAbierto, true, Stored)                                 \
    X(std::int32_t, muertesTotales, 0, Progress)                         \
    X(std::int32_t, saltosTotales, 0, Progress)                          \
    X(std::int32_t, idioma, 0, Personal)                                 \
    X(std::int32_t, characterNumber, 0, Progress)                        \
    X(std::vector<bool>, cosasRaras, {}, Personal)

// A tier per level; a null entry survives a save and a load (the manager reads it as "nada").
using SavedTiers = std::vector<std::optional<std::string>>;

enum class SavedKind { Progress, Setting, Personal, Stored };

// The type the game manager keeps a saved field in: the same, except that its tiers are
// plain strings.
template <class T>
struct ManagerFieldOf {
    using type = T;
};
template <>
struct ManagerFieldOf<SavedTiers> {
    using type = std::vector<std::string>;
};
template <class T>
using ManagerField = typename ManagerFieldOf<T>::type;

class playerData {
  public:
#define QUIMBY_DECLARE_RECORD_FIELD(type, name, initial, kind) type name = initial;
    QUIMBY_PLAYER_DATA_FIELDS(QUIMBY_DECLARE_RECORD_FIELD)
#undef QUIMBY_DECLARE_RECORD_FIELD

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
