// Tiled maps: tile layers to Tilemap data, objects to template instances with overrides.
#include <gtest/gtest.h>

#include "platform/core/tilemap.h"
#include "test_support.h"

using namespace platform;
using coretest::ContentFolder;
using coretest::Recorder;

TEST(TiledMaps, TileLayersAndObjectsBecomeEntities) {
    ContentFolder folder;
    // The template gives the component its starting values; the map objects below override them
    // through properties named after the component and field.
    folder.write("templates/marker.json", R"({"name": "Marker", "components": [{"type": "Recorder"}]})");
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
    // Cells are stored row by row from the top. Row 1 holds 0,0,0,1, so only its column 3 is
    // filled.
    EXPECT_TRUE(ground->occupied(3, 1));
    EXPECT_FALSE(ground->occupied(0, 1));
    // The key is the tile's global id, firstgid 1 plus local id 0. The image path is relative to
    // the map's folder, so ../sprites seen from levels becomes sprites.
    EXPECT_EQ(ground->tileset.at(1), "sprites/grass.svg");
    // Row 2 is the lowest of three, and its centre is half a tile above the bottom edge.
    EXPECT_EQ(ground->cellCenter(0, 2), (Vec2{0.5f, 0.5f}));

    Entity* spawn = world.findByName("Spawn");
    ASSERT_NE(spawn, nullptr);
    // A property without a component prefix applies to the entity itself.
    EXPECT_EQ(spawn->tag(), "Respawn");
    // The position is the object's centre. In pixels that is 32 + 16 = 48 across and 64 + 16 = 80
    // down, or 1.5 and 2.5 tiles; measured from the bottom of a map three tiles high, 2.5 becomes
    // 0.5.
    EXPECT_EQ(spawn->position(), (Vec2{1.5f, 0.5f}));  // 32 px tiles, y flipped
    EXPECT_EQ(spawn->getComponent<Recorder>()->counter, 4);
    EXPECT_EQ(spawn->getComponent<Recorder>()->offset, (Vec2{1, 2}));
    // The object property holds the map id 7, which is resolved to the entity made from that
    // object.
    EXPECT_EQ(world.findByName("Pointer")->getComponent<Recorder>()->target.get(), spawn);
}

TEST(TiledMaps, BadMapsAreContentErrors) {
    ContentFolder folder;
    // The first map declares two cells but lists one. The second names an image whose path climbs
    // out of the content folder.
    folder.write("a.tmj", R"({"type": "map", "width": 2, "height": 1, "tilewidth": 8, "tileheight": 8,
        "layers": [{"type": "tilelayer", "name": "G", "width": 2, "height": 1, "data": [1]}]})");
    folder.write("b.tmj", R"({"type": "map", "width": 1, "height": 1, "tilewidth": 8, "tileheight": 8,
        "tilesets": [{"firstgid": 1, "tiles": [{"id": 0, "image": "../../x.svg"}]}], "layers": []})");
    World world(folder.content());
    EXPECT_THROW(world.loadSceneNow("a.tmj"), ContentError);
    EXPECT_THROW(world.loadSceneNow("b.tmj"), ContentError);
}
