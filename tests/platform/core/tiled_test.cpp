// Tiled maps: tile layers to Tilemap data, objects to template instances with overrides.
#include <gtest/gtest.h>

#include "case_names.h"
#include "core_test_support.h"
#include "platform/core/content_error.h"
#include "platform/core/tiled_map.h"
#include "platform/core/tilemap.h"

using namespace platform;
using coretest::ContentFolder;
using coretest::Recorder;

TEST(TiledMaps, TileLayersAndObjectsBecomeEntities) {
    ContentFolder folder;
    // The objects below name this file as their "type", which makes each of them an instance of
    // the template. Its Recorder has no field values of its own, so what the test reads back comes
    // from the map's overrides.
    folder.write("templates/marker.json",
                 R"({"name": "Marker", "components": [{"type": "Recorder"}]})");
    folder.write("levels/one.tmj", R"({
      "type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false,
      "width": 4, "height": 3, "tilewidth": 32, "tileheight": 32,
      "tilesets": [{"firstgid": 1, "name": "t", "tiles": [{"id": 0, "image": "../sprites/grass.svg"}]}],
      "layers": [
        {"type": "tilelayer", "name": "Ground", "width": 4, "height": 3,
         "data": [0,0,0,0, 0,0,0,1, 1,1,1,1],
         "properties": [{"name": "collision", "type": "string", "value": "oneway"}]},
        {"type": "objectgroup", "name": "Things", "objects": [
          {"id": 7, "name": "Spawn", "type": "templates/marker.json", "x": 32, "y": 64, "width": 32, "height": 32,
           "properties": [{"name": "Recorder.counter", "type": "int", "value": 4},
                          {"name": "Recorder.offset", "type": "string", "value": "[1, 2]"},
                          {"name": "tag", "type": "string", "value": "Respawn"}]},
          {"id": 8, "name": "Pointer", "type": "templates/marker.json", "x": 0, "y": 0,
           "properties": [{"name": "Recorder.target", "type": "object", "value": 7}]}]}]})");
    World world(folder.content());
    world.loadSceneNow("levels/one.tmj");

    Tilemap* ground = world.findByName("Ground")->getComponent<Tilemap>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->columns, 4);
    EXPECT_EQ(ground->rows, 3);
    EXPECT_EQ(ground->collision, "oneway");
    // Cells are stored row by row from the top, so (3, 1) is index 1 * 4 + 3 = 7, the only filled
    // cell of the middle row, and (0, 1) is index 4, which holds 0.
    EXPECT_TRUE(ground->occupied(3, 1));
    EXPECT_FALSE(ground->occupied(0, 1));
    // The list is indexed by tile id: firstgid 1 plus local id 0 gives 1. The image path is
    // resolved from the map's own folder, so "../sprites" seen from "levels" becomes "sprites" at
    // the content root.
    EXPECT_EQ(ground->tileset.at(1), "sprites/grass.svg");
    // Row 2 is the bottom one. World y grows upwards from the map's lower edge, so the centre of
    // its first cell lies half a tile in and half a tile up.
    EXPECT_EQ(ground->cellCenter(0, 2), (Vec2{0.5f, 0.5f}));

    Entity* spawn = world.findByName("Spawn");
    ASSERT_NE(spawn, nullptr);
    // A property name without a dot, such as "tag", sets the entity itself; "Recorder.counter"
    // sets a field of the named component.
    EXPECT_EQ(spawn->tag(), "Respawn");
    // The position is the centre of the object's box: (32 + 16) / 32 = 1.5 across, and (64 + 16) /
    // 32 = 2.5 tiles down from the top of a map 3 tiles high, which leaves 0.5.
    EXPECT_EQ(spawn->position(), (Vec2{1.5f, 0.5f}));  // 32 px tiles, y flipped
    EXPECT_EQ(spawn->getComponent<Recorder>()->counter, 4);
    // The map holds this value as the string "[1, 2]"; it is read as JSON to fill the vector
    // field.
    EXPECT_EQ(spawn->getComponent<Recorder>()->offset, (Vec2{1, 2}));
    // The property holds the object id 7, which has to end up as a reference to the very entity
    // made from that object, not to a copy of its template.
    EXPECT_EQ(world.findByName("Pointer")->getComponent<Recorder>()->target.get(), spawn);
}

// Layer offsets move what a layer holds, and a group's offset adds to its layers': a level may
// lie anywhere in the world, left of 0 too.
TEST(TiledMaps, LayerOffsetsMoveTilesAndObjects) {
    ContentFolder folder;
    folder.write("templates/marker.json",
                 R"({"name": "Marker", "components": [{"type": "Recorder"}]})");
    folder.write("levels/moved.tmj", R"({
      "type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false,
      "width": 2, "height": 2, "tilewidth": 32, "tileheight": 32,
      "tilesets": [{"firstgid": 1, "name": "t", "tiles": [{"id": 0, "image": "../sprites/grass.svg"}]}],
      "layers": [
        {"type": "group", "name": "Arena", "offsetx": -320, "offsety": 16, "layers": [
          {"type": "tilelayer", "name": "Ground", "width": 2, "height": 2, "offsetx": -32,
           "data": [0,0, 1,1]},
          {"type": "objectgroup", "name": "Things", "objects": [
            {"id": 1, "name": "Spot", "type": "templates/marker.json", "x": 32, "y": 32,
             "point": true}]}]},
        {"type": "objectgroup", "name": "Plain", "objects": [
          {"id": 2, "name": "Still", "type": "templates/marker.json", "x": 32, "y": 32,
           "point": true}]}]})");
    World world(folder.content());
    world.loadSceneNow("levels/moved.tmj");

    Entity* ground = world.findByName("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->position(), (Vec2{-11, -0.5f}));  // -320 - 32 px across, 16 px down
    // The group's offset reaches the objects too: (32 - 320) / 32 = -9 across, and (32 + 16) / 32
    // = 1.5 tiles down in a map 2 high, so 0.5. The extra -32 of the Ground layer must not leak
    // into this sibling layer. A point object has no size, so no half box is added.
    EXPECT_EQ(world.findByName("Spot")->position(), (Vec2{-9, 0.5f}));
    EXPECT_EQ(world.findByName("Still")->position(), (Vec2{1, 1}));  // offsets end with their group
}

TEST(TiledMaps, BadMapsAreContentErrors) {
    ContentFolder folder;
    // The layer is 2 by 1 and so needs two cells, but its data has one.
    folder.write("a.tmj",
                 R"({"type": "map", "width": 2, "height": 1, "tilewidth": 8, "tileheight": 8,
        "layers": [{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [1]}]})");
    // The map lies at the content root, so "../../x.svg" climbs out of the content folder.
    folder.write("b.tmj",
                 R"({"type": "map", "width": 1, "height": 1, "tilewidth": 8, "tileheight": 8,
        "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "image": "../../x.svg"}]}], "layers": []})");
    World world(folder.content());
    // Both loads use the same world, so the second one also runs after a load that has failed.
    EXPECT_THROW(world.loadSceneNow("a.tmj"), ContentError);
    EXPECT_THROW(world.loadSceneNow("b.tmj"), ContentError);
}

// Maps of the wrong shape are refused with a ContentError naming the problem, never with a
// JSON library error or a crash; the lookup finds no document, like a missing file.
struct MalformedMapCase {
    const char* fragment;  // spliced into a map after its required fields
    // A part of the expected message, not all of it; it is also what caseNames gets to name the
    // test.
    const char* problem;
};

class MalformedMaps : public ::testing::TestWithParam<MalformedMapCase> {};

TEST_P(MalformedMaps, AreContentErrors) {
    const MalformedMapCase& c = GetParam();
    // Parsing happens outside the try block, so a fragment that is not valid JSON fails the test
    // instead of passing for a refused map. This is also why the malformed "[1e999]" below sits
    // inside a string: the map around it still parses.
    nlohmann::json map = nlohmann::json::parse(
        std::string(
            R"({"type": "map", "width": 2, "height": 1, "tilewidth": 8, "tileheight": 8, )") +
        c.fragment + "}");
    DocumentLookup nothing = [](const std::string&) {
        return std::shared_ptr<const nlohmann::json>();
    };
    // Only ContentError is caught. An exception of another type, such as one from the JSON
    // library, leaves the test body and is reported by GoogleTest as a failure.
    try {
        tiledMapToScene(map, "levels/bad.tmj", nothing);
        FAIL() << "accepted: " << c.fragment;
    } catch (const ContentError& e) {
        // The message has to name the map as well as the problem.
        EXPECT_NE(std::string(e.what()).find("levels/bad.tmj"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// Each fragment breaks one thing and supplies "layers" itself, since the shared start of the map
// has none. The large numbers probe overflow: firstgid 2147483647 plus the same local id does not
// fit in 32 signed bits, and 65536 * 65536 is 4294967296, which would wrap to 0 in 32 bits and
// then agree with the empty data. "forest.tsj" is looked up beside the map, hence
// "levels/forest.tsj" in the message.
INSTANTIATE_TEST_SUITE_P(
    TiledMaps, MalformedMaps,
    ::testing::Values(
        MalformedMapCase{R"("layers": [], "tilesets": [{"firstgid": 1, "source": "forest.tsj"}])",
                         "'levels/forest.tsj' is not found"},
        MalformedMapCase{R"("layers": [], "tilesets": [{"firstgid": 1, "source": 3}])",
                         "\"source\" must be a string"},
        MalformedMapCase{R"("layers": [], "tilesets": {"firstgid": 1})",
                         "\"tilesets\" must be an array"},
        MalformedMapCase{
            R"("layers": [], "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "image": 5}]}])",
            "\"image\" must be a string"},
        MalformedMapCase{
            R"("layers": [], "tilesets": [{"firstgid": 2147483647, "tiles": [{"id": 2147483647}]}])",
            "\"firstgid\" is out of range"},
        MalformedMapCase{R"("layers": [], "orientation": 1)", "\"orientation\" must be a string"},
        MalformedMapCase{R"("layers": [], "infinite": "no")", "\"infinite\" must be true or false"},
        MalformedMapCase{R"("layers": [7])", "expected an object holding \"type\""},
        MalformedMapCase{
            R"("layers": [{"type": "tilelayer", "name": "G", "width": -2, "height": 1, "data": []}])",
            "must not be negative"},
        MalformedMapCase{
            R"("layers": [{"type": "tilelayer", "name": "G", "width": 65536, "height": 65536, "data": []}])",
            "expected 4294967296"},
        MalformedMapCase{
            R"("layers": [{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [0, 0], "properties": [1]}])",
            "expected an object holding \"name\""},
        MalformedMapCase{
            R"("layers": [{"type": "objectgroup", "name": "O", "objects": {"id": 1}}])",
            "\"objects\" must be an array"},
        MalformedMapCase{
            R"("layers": [{"type": "objectgroup", "objects": [{"id": 1, "x": "left"}]}])",
            "\"x\" must be a number"},
        MalformedMapCase{
            R"("layers": [{"type": "objectgroup", "objects": [{"id": 1, "name": 2}]}])",
            "\"name\" must be a string"},
        MalformedMapCase{
            R"("layers": [{"type": "objectgroup", "objects": [{"id": 1, "properties": [{"name": "a.b", "type": 4}]}]}])",
            "\"type\" must be a string"},
        MalformedMapCase{
            R"("layers": [{"type": "objectgroup", "objects": [{"id": 1, "properties": [{"name": "a.b", "value": "[1e999]"}]}]}])",
            "property 'a.b' holds malformed JSON"},
        MalformedMapCase{R"("layers": [{"type": "group", "layers": [{"type": 3}]}])",
                         "\"type\" must be a string"}),
    testsupport::caseNames([](const MalformedMapCase& c) { return c.problem; }));

// Tile layers go from the map into their Tilemaps without a JSON document of their own: the
// scene document holds the layers' other fields (the tileset, a few names), the cells (flip
// flags kept) come beside it.
TEST(TiledMaps, TileCellsGoStraightIntoTheirTilemaps) {
    ContentFolder folder;
    // 2147483649 is 2^31 + 1, tile 1 with the top flag bit set, and 3221225474 is 2^31 + 2^30 + 2,
    // tile 2 with the two top bits set. Neither fits in a signed 32-bit integer. Ground has a
    // height of 1 in a map 2 high, so its cell count follows from the layer's own size.
    const std::string map = R"({
      "type": "map", "width": 3, "height": 2, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "image": "../a.svg"}, {"id": 1, "image": "../b.svg"}]}],
      "layers": [
        {"type": "tilelayer", "name": "Back", "width": 3, "height": 2, "data": [0, 1, 2, 2147483649, 0, 2]},
        {"type": "objectgroup", "name": "Things", "objects": [{"id": 1, "name": "Marker"}]},
        {"type": "group", "name": "Front", "layers": [
          {"type": "tilelayer", "name": "Ground", "width": 3, "height": 1, "data": [1, 1, 3221225474],
           "properties": [{"name": "collision", "type": "string", "value": "none"}]}]}]})";
    folder.write("levels/cells.tmj", map);
    const std::vector<std::int64_t> back = {0, 1, 2, 2147483649, 0, 2};
    const std::vector<std::int64_t> ground = {1, 1, 3221225474};
    // The position in this list is the tile id. Id 0 means no tile, so the first entry only keeps
    // the images at 1 and 2.
    const std::vector<std::string> tileset = {"", "a.svg", "b.svg"};

    // The same text takes three ways in this test: split into scene and cells here, as one whole
    // document, and through a world that loads the file.
    TiledScene tiled = readTiledMap(nlohmann::json::parse(map), "levels/cells.tmj");
    // Only tile layers are listed. The object group between them adds no entry, and Ground is
    // found although it sits inside a group.
    ASSERT_EQ(tiled.layers.size(), 2u);
    const std::vector<std::int64_t>* expected[] = {&back, &ground};
    const char* names[] = {"Back", "Ground"};
    for (std::size_t i = 0; i < 2; ++i) {
        // The entity member is an index into the scene's "entities" array; it ties the cells to
        // the entity they belong to. It need not equal i, because entities made from objects share
        // that array.
        const nlohmann::json& entity = tiled.scene["entities"][tiled.layers[i].entity];
        EXPECT_EQ(entity["name"], names[i]);
        EXPECT_FALSE(entity["components"][0].contains("tiles")) << names[i];
        EXPECT_EQ(entity["components"][0]["tileset"], tileset) << names[i];
        EXPECT_EQ(tiled.layers[i].tiles, *expected[i]) << names[i];
    }
    // The whole document, for those who want one, holds the same cells.
    nlohmann::json whole = tiledMapToScene(nlohmann::json::parse(map), "levels/cells.tmj");
    // Back is the first layer of the map and therefore entity 0.
    EXPECT_EQ(whole["entities"][0]["components"][0]["tiles"], back);

    World world(folder.content());
    world.loadSceneNow("levels/cells.tmj");
    // After a real load the cells and the tileset are together again in the component.
    for (std::size_t i = 0; i < 2; ++i) {
        Tilemap* tilemap = world.findByName(names[i])->getComponent<Tilemap>();
        ASSERT_NE(tilemap, nullptr) << names[i];
        EXPECT_EQ(tilemap->tiles, *expected[i]) << names[i];
        EXPECT_EQ(tilemap->tileset, tileset) << names[i];
    }
    Tilemap* b = world.findByName("Back")->getComponent<Tilemap>();
    // Column 0 of row 1 is index 3 in a layer 3 wide. The id comes back unsigned, with its flag
    // bit, and the cell still counts as occupied.
    EXPECT_EQ(b->gidAt(0, 1), 2147483649u) << "flip flags kept";
    EXPECT_TRUE(b->occupied(0, 1));
    EXPECT_EQ(world.findByName("Ground")->getComponent<Tilemap>()->collision, "none");
}

TEST(TiledMaps, ACellThatIsNoTileIdNamesTheLayerAndTheCell) {
    ContentFolder folder;
    folder.write("levels/bad_cell.tmj",
                 R"({"type": "map", "width": 2, "height": 1, "tilewidth": 8, "tileheight": 8,
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 2, "height": 1, "data": [0, "x"]}]})");
    World world(folder.content());
    try {
        // The number of cells is right, so the load gets as far as checking each one. Index 1 in a
        // layer 2 wide is column 1, row 0.
        world.loadSceneNow("levels/bad_cell.tmj");
        FAIL() << "a cell holding a string loaded";
    } catch (const ContentError& e) {
        // The whole text is compared: file, entity, field and cell must all be named, and any
        // change of wording has to be made here too.
        EXPECT_STREQ(e.what(),
                     "levels/bad_cell.tmj: entity 'Ground': field 'data': cell 1 (column 1, row 0) "
                     "must be a tile id, a whole number from 0");
    }
}
