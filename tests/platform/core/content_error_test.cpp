// Bad content ends with one message naming the file, the entity, the field and the problem.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core_test_support.h"

using namespace platform;
using coretest::ContentFolder;

namespace {

// One broken scene and the pieces of text its error must contain. The first member names the case
// in the test's name and in the failure message.
struct BadContent {
    const char* what;
    const char* scene;  // written to scenes/bad.json
    std::vector<std::string> mentions;
};

class ContentErrors : public ::testing::TestWithParam<BadContent> {};

}  // namespace

TEST_P(ContentErrors, NameTheFileEntityFieldAndProblem) {
    ContentFolder folder;
    // The build table is valid in every case and points to the broken scene, so the error has to
    // come from the scene's own text or from what it refers to.
    folder.write("build.json", R"({"scenes": [{"name": "bad", "file": "scenes/bad.json"}]})");
    folder.write("scenes/bad.json", GetParam().scene);
    World world(folder.content());
    try {
        // Only the load stands inside the try: an exception from making the world would fail the
        // test as an uncaught one instead of being taken for the expected error.
        world.loadSceneNow("bad");
        FAIL() << "no error for " << GetParam().what;
    } catch (const ContentError& e) {
        std::string message = e.what();
        // Looks for each piece separately, so the wording and order around the pieces may change
        // as long as every one is still in the message.
        for (const auto& m : GetParam().mentions)
            EXPECT_NE(message.find(m), std::string::npos) << message;
    }
}

// Some cases need care when changed. 1e999 is well-formed JSON but too large for a double, and
// must still be reported as malformed JSON. The misspelt "sped" must bring up the real name
// "speed" as well. A wrong element type names the element, numbers[1], counted from 0. A value of
// 10 for "lives" is the first whole number past its limit of 9. The template paths that climb out
// or are absolute must be refused for their form, with messages other than the "does not exist" of
// a missing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        BadContent{"malformed", R"({"entities": [)", {"scenes/bad.json", "malformed JSON"}},
        BadContent{"number overflow",
                   R"({"entities": [], "x": 1e999})",
                   {"scenes/bad.json", "malformed JSON"}},
        BadContent{"unknown component",
                   R"({"entities": [{"name": "Hero", "components": [{"type": "Nope"}]}]})",
                   {"scenes/bad.json", "entity 'Hero'", "'Nope'", "unknown component type"}},
        BadContent{
            "unknown field",
            R"({"entities": [{"name": "Hero", "components": [{"type": "Recorder", "sped": 2}]}]})",
            {"entity 'Hero'", "component 'Recorder'", "field 'sped'", "unknown field", "speed"}},
        BadContent{
            "wrong type",
            R"({"entities": [{"name": "Hero", "components": [{"type": "Recorder", "speed": "fast"}]}]})",
            {"entity 'Hero'", "field 'speed'", "expected a number"}},
        BadContent{
            "wrong element type",
            R"({"entities": [{"name": "Hero", "components": [{"type": "Recorder", "numbers": [1, true]}]}]})",
            {"field 'numbers[1]'", "expected a whole number"}},
        BadContent{
            "out of range",
            R"({"entities": [{"name": "Hero", "components": [{"type": "Recorder", "lives": 10}]}]})",
            {"entity 'Hero'", "field 'lives'", "value 10 is outside the allowed range 0 to 9"}},
        BadContent{
            "element out of range",
            R"({"entities": [{"name": "Hero", "components": [{"type": "Recorder", "weights": [0.5, -1]}]}]})",
            {"field 'weights'", "value -1 is outside the allowed range 0 to 1"}},
        BadContent{
            "dangling reference",
            R"({"entities": [{"name": "Hero", "components": [{"type": "Recorder", "target": "ghost"}]}]})",
            {"entity 'Hero'", "field 'target'", "unknown id 'ghost'"}},
        BadContent{"missing template",
                   R"({"entities": [{"template": "templates/none.json"}]})",
                   {"templates/none.json", "does not exist"}},
        BadContent{"template outside content",
                   R"({"entities": [{"template": "../../etc/passwd"}]})",
                   {"leaves the content folder"}},
        BadContent{"absolute template",
                   R"({"entities": [{"template": "/etc/passwd"}]})",
                   {"must be relative"}},
        BadContent{"unknown layer",
                   R"({"entities": [{"name": "Hero", "layer": "Sky"}]})",
                   {"entity 'Hero'", "unknown layer 'Sky'"}},
        BadContent{"not a scene", R"([1, 2])", {"scenes/bad.json", "\"entities\" array"}},
        BadContent{"unknown entity key",
                   R"({"entities": [{"name": "Hero", "colour": 1}]})",
                   {"entity 'Hero'", "unknown entity key 'colour'"}}),
    testsupport::caseNames([](const BadContent& c) { return c.what; }));

// The counterpart of the out-of-range cases: both ends of a range belong to it, so 9 passes for
// "lives" (0 to 9), and 0 and 1 pass for "weights" (0 to 1).
TEST(ContentRanges, ValuesAtTheLimitsLoad) {
    ContentFolder folder;
    folder.write("build.json", R"({"scenes": [{"name": "ok", "file": "scenes/ok.json"}]})");
    folder.write("scenes/ok.json", R"({"entities": [{"name": "Hero", "components": [
        {"type": "Recorder", "lives": 9, "weights": [0, 1, 0.5]}]}]})");
    World world(folder.content());
    world.loadSceneNow("ok");
    auto* recorder = world.findFirst<coretest::Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->lives, 9);
    // 0, 1 and 0.5 are exact in binary, so the floats can be compared without a tolerance.
    EXPECT_EQ(recorder->weights, (std::vector<float>{0, 1, 0.5f}));
}

TEST(ContentErrorsScenes, UnknownSceneNameAndIndex) {
    ContentFolder folder;
    folder.write("build.json", R"({"scenes": [{"name": "only", "file": "scenes/only.json"}]})");
    folder.write("scenes/only.json", R"({"entities": []})");
    World world(folder.content());
    // The inner try checks the text and the outer macro checks the type. No frame is stepped: an
    // unknown scene must be refused by the call itself, not later when the load would happen.
    EXPECT_THROW(
        {
            try {
                world.loadScene("nowhere");
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find("unknown scene 'nowhere'"), std::string::npos);
                // Passes the error on to the outer macro, which would otherwise see no exception
                // and fail.
                throw;
            }
        },
        ContentError);
    // The table has one row, index 0, so 3 lies past its end.
    EXPECT_THROW(world.loadScene(3), ContentError);
    // The argument is a scene name, so a path that leaves the content folder must be refused too.
    EXPECT_THROW(world.loadScene("../outside.json"), ContentError);
}

// A reserved row holds its build index for a scene still to be made: the rows after it keep
// theirs, its name finds nothing, and loading it by index names it. A reserved row with a file,
// or a "reserved" that is not true, is a content error.
TEST(ContentErrorsScenes, ReservedRowsHoldTheirIndexAndCannotLoad) {
    ContentFolder folder;
    folder.write("build.json", R"({"scenes": [{"name": "start", "file": "scenes/start.json"},
        {"name": "later", "reserved": true}, {"name": "level", "file": "scenes/level.json"}]})");
    folder.write("scenes/start.json", R"({"entities": []})");
    folder.write("scenes/level.json", R"({"entities": []})");
    World world(folder.content());
    // The reserved row keeps index 1, so "level" stays at 2; if reserved rows were dropped from
    // the table it would move to 1.
    EXPECT_EQ(world.content().buildIndexOf("level"), 2);
    // A reserved name gives the same -1 as a name that is not found, although its row is still in
    // the table at index 1.
    EXPECT_EQ(world.content().buildIndexOf("later"), -1);
    EXPECT_TRUE(world.content().buildTable()[1].reserved);
    try {
        world.loadScene(1);
        // Records the failure without leaving the test, so the checks after the catch still run.
        ADD_FAILURE() << "a reserved row loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("build index 1 ('later') is reserved"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(world.loadScene("later"), ContentError);
    // The reserved row before it does not get in the way of loading a later one, and the active
    // scene reports the same index as the table.
    world.loadSceneNow("level");
    EXPECT_EQ(world.activeScene().buildIndex, 2);

    // The first row is both reserved and given a file; the second says "reserved" but sets it to
    // false.
    for (const char* row : {R"({"name": "x", "reserved": true, "file": "scenes/level.json"})",
                            R"({"name": "x", "reserved": false})"}) {
        ContentFolder bad;
        bad.write("build.json", std::string(R"({"scenes": [)") + row + "]}");
        // No world or scene load is needed: reading the table must already throw. Each row gets
        // its own folder, so neither can see the other's build.json.
        EXPECT_THROW(bad.content()->buildTable(), ContentError) << row;
    }
}
