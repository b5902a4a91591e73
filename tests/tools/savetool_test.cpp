/*
 * Runs the built savetool program through the shell and judges it from outside, by exit code,
 * stdout, stderr and the files it leaves. The fixture's savetool() sends both streams to files in
 * the temporary folder and reads them back, so a test sees just what a user would. One test dumps
 * a full save to JSON, writes it back and compares the bytes; the other feeds a table of bad
 * inputs and expects a message and no output. The save bytes come from the game's own encoder, so
 * the tool is tested against the real format.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../core/save_fixture.h"
#include "core/playerData.h"
#include "platform/storage/atomic_file.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that save bytes compare unchanged. A file that can't be opened gives an empty
// string.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// exitCode is -1 when the program didn't exit by itself, for instance when a signal ended it.
struct ToolRun {
    int exitCode;
    std::string out, err;
};

class SavetoolTest : public savetest::SaveTest {
  protected:
    // The arguments go into a shell command as they are, so paths must pass through quoted() first
    // to stay one word each. Each run overwrites the same two capture files, which is why their
    // text is copied into the result before returning.
    ToolRun savetool(const std::string& arguments) {
        const fs::path out = temp.path() / "stdout", err = temp.path() / "stderr";
        std::string command = std::string("'") + SAVETOOL_PATH + "' " + arguments + " >'" +
                              out.string() + "' 2>'" + err.string() + "'";
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
    }
    std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }
    fs::path jsonFile = temp.path() / "save.json";
    fs::path otherSave = temp.path() / "other.save";
};

TEST_F(SavetoolTest, DumpThenWriteGivesBackTheSameFile) {
    const std::vector<std::uint8_t> original = quimby::encodePlayerData(savetest::fullRecord());
    platform::writeFileAtomically(saveFile, original);

    ToolRun dump = savetool("dump " + quoted(saveFile));
    // ASSERT stops here, because parsing the output of a failed run would only throw and hide the
    // tool's own message.
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The ordered type keeps the keys as printed; plain nlohmann::json would sort them and the
    // order check below would mean nothing.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(dump.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "watermelon",     "currentWatermelons", "medals",  "currentMedals",   "gems",
        "gemsTime",       "currentGems",        "totems",  "currentTotems",   "width",
        "height",         "fullscreen",         "volumen", "music",           "recienAbierto",
        "muertesTotales", "saltosTotales",      "idioma",  "characterNumber", "cosasRaras"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["gems"][2], nullptr);
    EXPECT_EQ(json["gems"][3], "oro");
    EXPECT_EQ(json["gemsTime"][0], 999.0);
    EXPECT_EQ(json["watermelon"], nlohmann::ordered_json::parse("[true, false, true, true]"));
    // Searched in the raw text, since a parsed value would not show the printed digits. A float
    // widened to double would print as 12.34000015258789, and the comma rules that out.
    EXPECT_NE(dump.out.find("12.34,"), std::string::npos) << "floats print as floats";

    platform::writeFileAtomically(jsonFile, dump.out);
    ToolRun write = savetool("write " + quoted(jsonFile) + " " + quoted(otherSave));
    ASSERT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(readText(otherSave), std::string(original.begin(), original.end()));
}

TEST_F(SavetoolTest, BadInputGivesAClearMessageAndAnExitCode) {
    platform::writeFileAtomically(saveFile, quimby::encodePlayerData(savetest::fullRecord()));
    const std::string valid = savetool("dump " + quoted(saveFile)).out;
    // Makes a copy of the valid dump that differs in one field. The value is JSON text, so a
    // string needs its own quotes; a null pointer removes the field, and an unknown name is added.
    auto edited = [&](const char* field, const char* value) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(valid);
        if (value)
            j[field] = nlohmann::ordered_json::parse(value);
        else
            j.erase(field);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string json;     // written to the JSON file when not empty
        std::string command;  // after "savetool "
        int exitCode;
        std::string message;
    };
    const std::string toJson = "write " + quoted(jsonFile) + " " + quoted(otherSave);
    const std::string damaged = (temp.path() / "damaged.save").string();
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once and leave an empty file.
    platform::writeFileAtomically(damaged, std::string("\x00\x01", 2));
    // Messages are matched as substrings, so a case may give only the telling part. 2147483648 is
    // one above the largest 32-bit integer, and the "entry 1" cases show that entries count from
    // 0.
    const Case cases[] = {
        {"no arguments", "", "", 2, "usage: savetool dump FILE"},
        {"unknown command", "", "show x", 2, "usage:"},
        {"dump without file", "", "dump", 2, "usage:"},
        {"dump of a missing file", "", "dump " + quoted(temp.path() / "none"), 1, "cannot read"},
        {"dump of a damaged file", "", "dump '" + damaged + "'", 1,
         damaged + ": byte 1: stream ends inside the stream header"},
        {"missing JSON file", "", "write " + quoted(temp.path() / "none.json") + " x", 1,
         "cannot read"},
        {"not JSON", "{ nope", toJson, 1, "not valid JSON"},
        {"not an object", "[1]", toJson, 1, "expected one JSON object"},
        {"missing field", edited("music", nullptr), toJson, 1, "field 'music' is missing"},
        {"unknown field", edited("extra", "1"), toJson, 1, "'extra' is not a field of the save"},
        {"int as text", edited("width", "\"wide\""), toJson, 1,
         "field 'width' must be a 32-bit integer, not \"wide\""},
        {"int out of range", edited("idioma", "2147483648"), toJson, 1,
         "field 'idioma' must be a 32-bit integer"},
        {"int as fraction", edited("height", "1.5"), toJson, 1,
         "field 'height' must be a 32-bit integer"},
        {"float as bool", edited("volumen", "true"), toJson, 1, "field 'volumen' must be a number"},
        {"bool as number", edited("fullscreen", "1"), toJson, 1,
         "field 'fullscreen' must be true or false"},
        {"array as number", edited("totems", "3"), toJson, 1, "field 'totems' must be an array"},
        {"bad array entry", edited("medals", "[true, 0]"), toJson, 1,
         "field 'medals' entry 1 must be true or false"},
        {"bad gem", edited("gems", "[\"oro\", 5]"), toJson, 1,
         "field 'gems' entry 1 must be a string or null"},
        {"output folder missing", valid,
         "write " + quoted(jsonFile) + " " + quoted(temp.path() / "no" / "x.save"), 1,
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty json leaves the file of an earlier case in place, so such cases must not read
        // jsonFile.
        if (!c.json.empty()) platform::writeFileAtomically(jsonFile, c.json);
        ToolRun r = savetool(c.command);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // Checked once after all cases: every rejected JSON was aimed at otherSave, so a single early
    // write would show here.
    EXPECT_FALSE(fs::exists(otherSave));
}

}  // namespace
