/*
 * Checks the save file from both ends: the exact bytes the encoder produces and what the loader
 * does with good, odd, damaged and unreachable files. Expected streams are built by hand with a
 * stream builder, while disk errors are injected through a guard that lasts for its scope. The
 * recurring distinction is between a damaged file, which is moved aside so that saving can go on,
 * and one that cannot be read or moved, which blocks writing for that data folder. Log lines and
 * the player notice are checked along with the outcome.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "../platform/storage/file_fault.h"
#include "../platform/storage/stream_builder.h"
#include "core/saveManager.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/nrbf_writer.h"
#include "platform/storage/storage_error.h"
#include "save_fixture.h"

namespace fs = std::filesystem;
using quimby::playerData;
using quimby::saveManager;
using Outcome = quimby::saveManager::LoadOutcome;
using streamtest::Kind;
using streamtest::Stream;

namespace {

// The member names and types in the order the encoder writes them. Values in a class record carry
// no names of their own, so this order must match the one used when the values are written below.
const std::vector<streamtest::MemberLayout> kMembers = {
    {"watermelon", Kind::BoolArray},  {"currentWatermelons", Kind::Int32},
    {"medals", Kind::BoolArray},      {"currentMedals", Kind::Int32},
    {"gems", Kind::StringArray},      {"gemsTime", Kind::SingleArray},
    {"currentGems", Kind::Int32},     {"totems", Kind::BoolArray},
    {"currentTotems", Kind::Int32},   {"width", Kind::Int32},
    {"height", Kind::Int32},          {"fullscreen", Kind::Boolean},
    {"volumen", Kind::Single},        {"music", Kind::Single},
    {"recienAbierto", Kind::Boolean}, {"muertesTotales", Kind::Int32},
    {"saltosTotales", Kind::Int32},   {"idioma", Kind::Int32},
    {"characterNumber", Kind::Int32}, {"cosasRaras", Kind::BoolArray}};

// A file that cannot be opened yields an empty vector, the same as an empty file.
std::vector<std::uint8_t> fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    platform::writeFileAtomically(p, bytes);
}

// The member values of fullRecord() after the class header, given the ids of the six arrays.
void fullRecordValues(Stream& s, const std::int32_t ids[6]) {
    // Arrays are stored outside the class record, so only their ids appear among the values. The
    // ids come in the order watermelon, medals, gems, gemsTime, totems, cosasRaras. The two
    // booleans are written as literal bytes, so changing them in the sample record means changing
    // them here too.
    const playerData d = savetest::fullRecord();
    s.reference(ids[0]).i32(d.currentWatermelons).reference(ids[1]).i32(d.currentMedals);
    s.reference(ids[2]).reference(ids[3]).i32(d.currentGems).reference(ids[4]);
    s.i32(d.currentTotems).i32(d.width).i32(d.height).u8(1).f32(d.volumen).f32(d.music).u8(0);
    s.i32(d.muertesTotales).i32(d.saltosTotales).i32(d.idioma).i32(d.characterNumber);
    s.reference(ids[5]);
}

using SaveManagerTest = savetest::SaveTest;

TEST_F(SaveManagerTest, SaveThenLoadKeepsEveryField) {
    // With no file yet, loading gives nothing and, as the empty log at the end shows, this is not
    // reported as a problem.
    EXPECT_FALSE(saveManager::LoadPlayerData().has_value());
    ASSERT_TRUE(saveManager::SavePlayerData(savetest::fullRecord()));
    EXPECT_TRUE(fs::exists(saveFile));
    std::optional<playerData> loaded = saveManager::LoadPlayerData();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, savetest::fullRecord());
    EXPECT_TRUE(platform::loggedLines().empty());
}

TEST_F(SaveManagerTest, FileIsLaidOutAsTheFormatterDoes) {
    const playerData d = savetest::fullRecord();
    const std::string library = quimby::toSaveRecord(d).libraryName;
    Stream s;
    // The root object takes id 1 and the library id 2, which leaves 3 to 8 for the six arrays in
    // member order.
    s.header(1).library(2, library).classRecord(1, "playerData", kMembers, 2);
    const std::int32_t ids[6] = {3, 4, 5, 6, 7, 8};
    fullRecordValues(s, ids);
    s.boolArray(3, d.watermelon).boolArray(4, d.medals);
    // New strings are numbered after the arrays: oro 9, nada 10, platino 11, max 12. The fourth
    // gem repeats oro and so becomes a reference to 9. A lone null has its own record, while the
    // two at the end share one record with a count.
    s.stringArray(5, 8).string(9, "oro").string(10, "nada").null().reference(9);
    s.string(11, "platino").string(12, "max").nulls256(2);
    s.floatArray(6, d.gemsTime).boolArray(7, d.totems).boolArray(8, d.cosasRaras).end();
    const std::vector<std::uint8_t> written = quimby::encodePlayerData(d);
    EXPECT_EQ(written, s.bytes);

    // The repeated tier is stored once; its second place holds a reference to id 9.
    const std::string oro = "\x03oro";
    // Counts occurrences by restarting the search one byte after each match begins, so overlapping
    // matches would be counted too.
    auto count = [&](const std::vector<std::uint8_t>& needle) {
        std::size_t n = 0;
        for (auto it = written.begin();
             (it = std::search(it, written.end(), needle.begin(), needle.end())) != written.end();
             ++it)
            ++n;
        return n;
    };
    EXPECT_EQ(count({oro.begin(), oro.end()}), 1u);
    EXPECT_EQ(count({0x0a, 0x09, 0x09, 0x00, 0x00, 0x00}), 1u);  // null, then reference to 9
}

TEST_F(SaveManagerTest, ReadsAStreamWithOtherNumberingAndOrder) {
    const playerData d = savetest::fullRecord();
    Stream s;
    s.header(42);
    // The arrays come before the class that uses them, and ids 77 and 80 are referred to before
    // their strings appear. The reader therefore has to resolve references after it has seen the
    // whole stream. The entries still add up to the eight gems of the sample: oro, nada, null,
    // oro, platino, max and two nulls.
    s.stringArray(-3, 8).reference(77).string(78, "nada").nulls(1).reference(77);
    s.string(79, "platino").reference(80).nulls(2);
    s.boolArray(600, d.cosasRaras).boolArray(500, d.totems).floatArray(400, d.gemsTime);
    s.library(13, "Another.Assembly, Version=9.9.9.9")
        .classRecord(42, "Some.Other.Name", kMembers, 13);
    // Ids may be negative or out of sequence; they only have to agree with the arrays placed
    // around the class record.
    const std::int32_t ids[6] = {100, 200, -3, 400, 500, 600};
    fullRecordValues(s, ids);
    s.boolArray(200, d.medals).string(80, "max").string(77, "oro").boolArray(100, d.watermelon);
    EXPECT_EQ(quimby::decodePlayerData(s.end().bytes), d);
}

TEST_F(SaveManagerTest, RecordsOfAnotherShapeAreRefused) {
    struct Case {
        const char* name;
        // Edits a valid record in place. The indices follow the member order: 4 is gems, 5
        // gemsTime, 9 width and 10 height. Copying entry 9 over 10 also removes height, yet the
        // message expected is the one about the duplicate.
        void (*change)(platform::nrbf::ClassObject&);
        const char* problem;
    };
    const Case cases[] = {
        {"missing field", [](auto& r) { r.members.pop_back(); }, "field 'cosasRaras' is missing"},
        {"extra field",
         [](auto& r) {
             r.members.push_back({"extra", std::int32_t{1}});
         },
         "member 'extra' is not a field of the save"},
        {"renamed field", [](auto& r) { r.members[9].name = "ancho"; },
         "member 'ancho' is not a field of the save"},
        {"field twice", [](auto& r) { r.members[10] = r.members[9]; },
         "member 'width' appears twice"},
        {"other type", [](auto& r) { r.members[9].value = 1.0f; },
         "member 'width' is Single, the save stores Int32"},
        {"array of other type", [](auto& r) { r.members[5].value = platform::nrbf::Int32Array{1}; },
         "member 'gemsTime' is Int32[], the save stores Single[]"},
        {"null array",
         [](auto& r) {
             r.members[4] = {"gems", platform::nrbf::StringArray{}, true};
         },
         "member 'gems' is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case keeps one change from leaking into the next.
        platform::nrbf::ClassObject record = quimby::toSaveRecord(savetest::fullRecord());
        c.change(record);
        // The general writer accepts the changed record, so the stream itself is well formed and
        // the refusal comes from comparing its members with the fields of the save.
        const std::vector<std::uint8_t> bytes = platform::nrbf::write(record);
        try {
            quimby::decodePlayerData(bytes);
            ADD_FAILURE() << "accepted";
        } catch (const platform::StorageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // The same bytes are then loaded as a file: a record of the wrong shape gives no data and
        // no longer occupies the save path.
        writeBytes(saveFile, bytes);
        EXPECT_FALSE(saveManager::LoadPlayerData().has_value());
        EXPECT_FALSE(fs::exists(saveFile));
    }
}

TEST_F(SaveManagerTest, ReorderedMembersAreStillTheSave) {
    platform::nrbf::ClassObject record = quimby::toSaveRecord(savetest::fullRecord());
    // Reversing the members moves names and values together, so decoding has to match fields by
    // name and not by position.
    std::reverse(record.members.begin(), record.members.end());
    EXPECT_EQ(quimby::decodePlayerData(platform::nrbf::write(record)), savetest::fullRecord());
}

TEST_F(SaveManagerTest, DamagedFileIsMovedAsideAndAFreshSaveFollows) {
    const std::vector<std::uint8_t> good = quimby::encodePlayerData(savetest::fullRecord());
    // Keeps the first n bytes, as if a write had stopped there.
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* problem;
    };
    const std::string text = "hello, I am not a save";
    // The cut of 30 bytes is measured from the end. The closing record takes 1 byte, and each
    // boolean array takes 10 bytes of header plus a byte per entry: 12 for cosasRaras and 16 for
    // totems. That makes 29, so the thirtieth byte removed is the last of the 20 that hold
    // gemsTime, which leaves 19.
    const Case cases[] = {
        {"empty file", {}, "byte 0: stream ends inside the stream header"},
        {"cut in the header", cut(9), "byte 9: stream ends inside the stream header"},
        {"cut in the library name", cut(40), "stream ends inside a library name"},
        {"cut in the member names", cut(200), "stream ends inside a member name"},
        {"cut in the arrays", cut(good.size() - 30),
         "an array of 5 Single entries needs 20 bytes, only 19 left"},
        {"message end missing", cut(good.size() - 1), "stream ends inside a record type"},
        {"text file", {text.begin(), text.end()}, "does not start with a header record"},
    };
    const fs::path aside = temp.path() / "player.save.damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log each round lets the test demand exactly one line per damaged file.
        platform::clearLog();
        writeBytes(saveFile, c.bytes);
        EXPECT_EQ(saveManager::ReadPlayerData().outcome, Outcome::Damaged);
        EXPECT_FALSE(fs::exists(saveFile));
        EXPECT_EQ(fileBytes(aside), c.bytes);
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string& line = platform::loggedLines()[0];
        EXPECT_NE(line.find("Save file " + saveFile.string() + " is damaged"), std::string::npos)
            << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("moved aside to " + aside.string()), std::string::npos) << line;
        // Frees the name for the next case; otherwise the next file would be set aside under a
        // numbered name.
        fs::remove(aside);
    }
    // A second damaged file does not replace the first one kept aside.
    writeBytes(saveFile, cut(3));
    saveManager::LoadPlayerData();
    writeBytes(saveFile, cut(4));
    saveManager::LoadPlayerData();
    EXPECT_EQ(fileBytes(aside), cut(3));
    EXPECT_EQ(fileBytes(temp.path() / "player.save.damaged.2"), cut(4));

    // Once the damaged files have been moved away, the save path is free and writing works again
    // in the same run.
    ASSERT_TRUE(saveManager::SavePlayerData(savetest::fullRecord()));
    EXPECT_EQ(saveManager::LoadPlayerData(), savetest::fullRecord());
}

TEST_F(SaveManagerTest, UnreadableFileIsLeftWhereItIsAndNeverWritten) {
    const std::vector<std::uint8_t> good = quimby::encodePlayerData(savetest::fullRecord());
    // Describes what is put at the save path and which file operations then fail with which error
    // number. The folder and the FIFO need no injected fault because their type alone stops the
    // read.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::map<std::string, int, std::less<>> faults;
        const char* problem;
    };
    const Case cases[] = {
        {"a folder",
         [](const fs::path& f) { fs::create_directories(f / "inside"); },
         {},
         "it is a folder"},
        {"a FIFO",
         [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         {},
         "it is a FIFO, not a regular file"},
        {"no permission",
         [&](const fs::path& f) { writeBytes(f, good); },
         {{"open", EACCES}},
         "Permission denied"},
        {"an I/O error",
         [&](const fs::path& f) { writeBytes(f, good); },
         {{"read", EIO}},
         "read error: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own: what a run learns of its save file lasts the run.
        const fs::path folder = temp.path() / c.name;
        const fs::path file = folder / "player.save";
        platform::setUserDataFolder(folder);
        fs::create_directories(folder);
        c.make(file);
        // Taken without following links or opening anything, to be compared after the refused
        // save.
        const fs::file_type type = fs::symlink_status(file).type();
        platform::clearLog();
        {
            // The faults end with this block, so the save attempted afterwards is refused because
            // of what the read found, not because of a fault still in force.
            storagetest::FileFaultGuard faults(c.faults);
            saveManager::LoadResult loaded = saveManager::ReadPlayerData();
            EXPECT_EQ(loaded.outcome, Outcome::Unreadable);
            EXPECT_FALSE(loaded.record);
        }
        ASSERT_EQ(platform::loggedLines().size(), 1u);
        const std::string line = platform::loggedLines()[0];
        EXPECT_NE(line.find("Save file not read (cannot read " + file.string() + ": " + c.problem),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find("it is left as it is and nothing is saved in this run"),
                  std::string::npos)
            << line;

        // Even once the file could be read again, this run does not replace it.
        EXPECT_FALSE(saveManager::SavePlayerData(playerData{}));
        EXPECT_NE(platform::loggedLines().back().find("Save file not written: " + file.string() +
                                                      " is left as it is"),
                  std::string::npos)
            << platform::loggedLines().back();
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        // Only a regular file has bytes to compare. Opening the FIFO for reading would block, as
        // nothing writes to it.
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fileBytes(file), good);
        }
        EXPECT_FALSE(fs::exists(folder / "player.save.damaged"));
        EXPECT_EQ(saveManager::takeSavingOffNotice(),
                  "Your save file cannot be read; it is left as it is.");
        EXPECT_EQ(saveManager::takeSavingOffNotice(), std::nullopt);  // once a run
    }
}

TEST_F(SaveManagerTest, DamagedFileInAReadOnlyFolderIsKeptAndNeverWritten) {
    const std::vector<std::uint8_t> damaged = {0x00, 0x01, 0x02};
    writeBytes(saveFile, damaged);
    // Stays in force for the whole test. Reading works but neither creating nor renaming does, so
    // the damaged file cannot be moved out of the way. That is why the outcome is Unreadable,
    // where a damaged file that was moved gives Damaged.
    storagetest::FileFaultGuard readOnly({{"create", EROFS}, {"rename", EROFS}});
    EXPECT_EQ(saveManager::ReadPlayerData().outcome, Outcome::Unreadable);
    EXPECT_FALSE(saveManager::SavePlayerData(savetest::fullRecord()));
    EXPECT_EQ(saveManager::ReadPlayerData().outcome, Outcome::Unreadable);
    EXPECT_EQ(fileBytes(saveFile), damaged);
    int damagedLines = 0;
    for (const std::string& line : platform::loggedLines())
        if (line.find("is damaged") != std::string::npos) {
            ++damagedLines;
            EXPECT_NE(line.find("Read-only file system"), std::string::npos) << line;
            EXPECT_NE(line.find("it is left as it is"), std::string::npos) << line;
            // The log must not promise a fresh save when the old file still holds its place.
            EXPECT_EQ(line.find("fresh save"), std::string::npos) << line;
        }
    EXPECT_EQ(damagedLines, 2);  // one for each read asked for, none for the refused write
    EXPECT_EQ(saveManager::takeSavingOffNotice(),
              "Your save file is damaged and cannot be set aside.");
}

TEST_F(SaveManagerTest, FailedWritesTurnSavingOffOnceAndAreRetried) {
    {
        // Two attempts fail in the same way: each adds its own log line, but the notice for the
        // player can be taken only once.
        storagetest::FileFaultGuard fullDisk({{"write", ENOSPC}});
        EXPECT_FALSE(saveManager::SavePlayerData(savetest::fullRecord()));
        EXPECT_FALSE(saveManager::SavePlayerData(savetest::fullRecord()));
    }
    ASSERT_EQ(platform::loggedLines().size(), 2u);
    EXPECT_NE(
        platform::loggedLines()[0].find("Save file not written: cannot write " + saveFile.string() +
                                        ": write: No space left on device"),
        std::string::npos)
        << platform::loggedLines()[0];
    EXPECT_FALSE(fs::exists(saveFile));
    EXPECT_EQ(saveManager::takeSavingOffNotice(),
              "Your progress cannot be written to the save file.");
    EXPECT_EQ(saveManager::takeSavingOffNotice(), std::nullopt);
    // Space freed: the next save goes through.
    EXPECT_TRUE(saveManager::SavePlayerData(savetest::fullRecord()));
    // A failed write does not block later ones, in contrast to a file that could not be read.
    EXPECT_EQ(saveManager::LoadPlayerData(), savetest::fullRecord());
}

TEST_F(SaveManagerTest, SavingAgainRewritesTheWholeFile) {
    ASSERT_TRUE(saveManager::SavePlayerData(savetest::fullRecord()));
    const playerData small;
    ASSERT_TRUE(saveManager::SavePlayerData(small));
    // Comparing bytes, not just the decoded record, would also reveal a tail of the first save
    // left behind the second.
    EXPECT_EQ(fileBytes(saveFile), quimby::encodePlayerData(small));
}

TEST_F(SaveManagerTest, WriteFailureIsReportedAndKeepsNothingHalfWritten) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // whatever the permissions are.
    const fs::path blocker = temp.path() / "blocker";
    writeBytes(blocker, {1});
    platform::setUserDataFolder(blocker / "data");
    EXPECT_FALSE(saveManager::SavePlayerData(savetest::fullRecord()));
    ASSERT_EQ(platform::loggedLines().size(), 1u);
    EXPECT_NE(
        platform::loggedLines()[0].find("Save file not written: cannot create the data folder"),
        std::string::npos)
        << platform::loggedLines()[0];
    EXPECT_FALSE(saveManager::LoadPlayerData().has_value());
}

}  // namespace
