// Files that would load into something silently wrong (or overflow the stack) are refused
// with one message naming the file and the field. The files are in
// tests/platform/core/fixtures/bad_content; the deeply nested ones are made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "core_test_support.h"

using namespace platform;
using coretest::ContentFolder;

namespace {

// `levels` copies of `open`, the middle, then as many of `close`.
std::string nested(const std::string& open, const std::string& middle, const std::string& close,
                   int levels) {
    // The closing pieces repeat in the same number as the opening ones, so the result is balanced.
    // With 0 levels only the middle remains.
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += middle;
    for (int i = 0; i < levels; ++i) text += close;
    return text;
}

std::string deepChildren() {
    // Each level adds both an object and an array, so the JSON itself is nested about twice as
    // deep as the 20000 children. The surrounding text closes the outer entities array and object.
    return R"({"entities": [)" +
           nested(R"({"name": "Branch", "children": [)", R"({"name": "Leaf"})", "]}", 20000) + "]}";
}

std::string deepGroups() {
    // The innermost group gets an empty layers array, so the map is well formed and the depth is
    // the only thing to object to.
    return R"({"type": "map", "width": 1, "height": 1, "tilewidth": 8, "tileheight": 8, "layers": )" +
           nested(R"([{"type": "group", "name": "g", "layers": )", "[]", "}]", 20000) + "}";
}

struct BadFile {
    const char* what;
    // For a build table entry this is the scene's name, not a path.
    const char* load;  // a scene file under the fixtures, or a build table entry
    // Every one of these has to appear somewhere in the message; their order is not checked.
    std::vector<std::string> mentions;
    std::string (*make)() = nullptr;   // writes `load` when the fixtures do not hold it
    const char* buildTable = nullptr;  // build.json, when the case needs one
};

// GoogleTest finds this by argument type and prints the description for a failed case instead of
// the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

class BadFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreContentErrorsNamingTheFileAndField) {
    const BadFile& c = GetParam();
    ContentFolder folder;
    // Each case works on its own copy of the fixtures, so the files that make and buildTable add
    // do not reach the source tree or another case.
    std::filesystem::copy(
        std::string(QUIMBY_SOURCE_DIR) + "/tests/platform/core/fixtures/bad_content/broken",
        folder.path() / "broken", std::filesystem::copy_options::recursive);
    if (c.make) folder.write(c.load, c.make());
    if (c.buildTable) folder.write("build.json", c.buildTable);
    // Created after all files are written, so it does not matter whether the build table is read
    // here or when the scene loads.
    World world(folder.content());
    try {
        world.loadSceneNow(c.load);
        // FAIL returns from the test. An exception other than ContentError is not caught here and
        // fails the case too.
        FAIL() << c.what << ": loaded without complaint";
    } catch (const ContentError& e) {
        std::string message = e.what();
        for (const std::string& m : c.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << message;
    }
}

// Errors are expected to name the place at fault, which is not always the file that was loaded:
// the template that contains itself is blamed, not the scene using it. In the last case the
// requested entry, start, also has a missing template, but the folder in scenes[1] is what gets
// reported, so the whole table is checked before the scene loads.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadFiles,
    testing::Values(
        BadFile{"tileset source that is the map itself",
                "broken/levels/self_tileset.tmj",
                {"broken/levels/self_tileset.tmj", "field 'source'", "map itself"}},
        BadFile{"tileset source that is another map",
                "broken/levels/map_as_tileset.tmj",
                {"broken/levels/map_as_tileset.tmj", "field 'source'",
                 "'broken/levels/unknown_tile.tmj' is not a Tiled tileset"}},
        BadFile{"tile id outside every tileset",
                "broken/levels/unknown_tile.tmj",
                {"broken/levels/unknown_tile.tmj", "entity 'Ground'", "field 'data'",
                 "(column 2, row 1)", "tile id 9"}},
        BadFile{"missing tileset",
                "broken/levels/missing_tileset.tmj",
                {"broken/levels/missing_tileset.tmj", "field 'source'",
                 "'broken/levels/nowhere.tsj' is not found"}},
        BadFile{"malformed tileset",
                "broken/levels/broken_tileset.tmj",
                {"broken/levels/broken_tileset.tmj", "field 'source'", "broken/levels/broken.tsj",
                 "malformed JSON"}},
        BadFile{"missing template of a Tiled object",
                "broken/levels/missing_template.tmj",
                {"broken/levels/missing_template.tmj", "entity 'Door'", "field 'template'",
                 "'broken/templates/nowhere.json' does not exist"}},
        BadFile{"missing template of a scene entity",
                "broken/scenes/missing_template.json",
                {"broken/scenes/missing_template.json", "entity 'Crate'", "field 'template'",
                 "'broken/templates/nowhere.json' does not exist"}},
        BadFile{"template that contains itself",
                "broken/scenes/template_in_itself.json",
                {"broken/templates/itself.json", "templates nest more than 16 deep"}},
        BadFile{"children nested 20000 deep",
                "broken/scenes/deep_children.json",
                {"broken/scenes/deep_children.json", "entity 'Branch'", "field 'children'",
                 "children nest more than 64 deep"},
                deepChildren},
        BadFile{
            "Tiled groups nested 20000 deep",
            "broken/levels/deep_groups.tmj",
            {"broken/levels/deep_groups.tmj", "field 'layers'", "groups nest more than 64 deep"},
            deepGroups},
        BadFile{"build table entry that is a folder",
                "start",
                {"build.json", "field 'scenes[1].file'", "'broken/scenes' is a folder"},
                nullptr,
                R"({"scenes": [{"name": "start", "file": "broken/scenes/missing_template.json"},
                               {"name": "folder", "file": "broken/scenes"}]})"}));

// What the cap leaves is plenty: 64 levels load.
TEST(BadFiles, SixtyFourLevelsOfChildrenLoad) {
    ContentFolder folder;
    // 63 branches with the leaf inside them make 64 levels, the deepest that is allowed.
    folder.write(
        "scenes/deep.json",
        R"({"entities": [)" +
            nested(R"({"name": "Branch", "children": [)", R"({"name": "Leaf"})", "]}", 63) + "]}");
    World world(folder.content());
    world.loadSceneNow("scenes/deep.json");
    // Finding the leaf shows that the innermost level was really built and not dropped without an
    // error.
    EXPECT_NE(world.findByName("Leaf"), nullptr);
}

}  // namespace
