/*
 * Steps small worlds and checks the trace, a file with one JSON line per frame that holds the
 * values of chosen targets. A target names a field through a component type, a tag, an entity's
 * name or a part of the scene or time. Parsing a target fails when its form or field is unknown,
 * while reading one whose entity or component is absent gives null. The Mover component exists to
 * supply known values for this.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/automation/trace_writer.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "temp_folder.h"

using namespace platform;

namespace {
class Mover : public Component {
  public:
    // The tests rely on these defaults: -2 for velocity.y and 3 for hits are expected wherever a
    // scene does not set them.
    Vec2 velocity{1, -2};
    int hits = 3;
};
}  // namespace

// Registers the type and its two fields by name, which is how targets such as Mover.velocity.y and
// the scene's "type": "Mover" find it.
QUIMBY_COMPONENT(Mover, t) {
    QUIMBY_FIELDS(t, velocity, hits);
}

TEST(Trace, WritesOneLinePerFrameWithTheWatchedValues) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "quimby-trace-test.jsonl";
    World world;
    world.loadSceneDocument(
        nlohmann::json::parse(
            R"({"entities": [{"name": "Hero", "tag": "Player", "position": [2, 3]}]})"),
        {"level", 4, ""});
    {
        // The targets name Mover before any entity has one; it is enough that the type is
        // registered. The inner scope closes the writer before the file is read back.
        TraceWriter trace(file.string(), {"Mover.velocity.y", "Mover.hits", "tag:Player.position",
                                          "tag:Player.position.x", "scene.name", "scene.index",
                                          "time.timeScale", "time.game", "time.real"});
        world.step(0.5);
        trace.writeFrame(world);
        // Added between the two frames, so the same target is null in the first line and has a
        // value in the second.
        world.findByName("Hero")->addComponent<Mover>();
        world.step(0.5);
        trace.writeFrame(world);
    }
    std::ifstream in(file);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    // A third read must fail, which proves that there are exactly two lines.
    EXPECT_FALSE(std::getline(in, third));
    auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["frame"], 1);
    EXPECT_EQ(a["scene"], "level");
    EXPECT_TRUE(a["v"]["Mover.hits"].is_null());  // no such component in that frame
    EXPECT_EQ(a["v"]["tag:Player.position"], (nlohmann::json{{"x", 2.0}, {"y", 3.0}}));
    EXPECT_EQ(a["v"]["tag:Player.position.x"], 2.0);
    EXPECT_EQ(a["v"]["scene.index"], 4);
    EXPECT_EQ(b["v"]["Mover.velocity.y"], -2.0);
    EXPECT_EQ(b["v"]["Mover.hits"], 3);
    EXPECT_DOUBLE_EQ(b["t"].get<double>(), 1.0);
    // Two steps of 0.5 s put t at 1.0, but each advances game time by 1/3 s at most, which makes
    // 2/3.
    EXPECT_NEAR(b["v"]["time.game"].get<double>(), 2.0 / 3.0,
                1e-9);  // a frame simulates at most 1/3 s
    // Compared as raw text, because the parsed object no longer shows the order in which the keys
    // were written.
    EXPECT_EQ(first.find("{\"frame\":1,\"t\":0.5,\"scene\":\"level\",\"v\":{\"Mover.velocity.y\""),
              0u);
    std::filesystem::remove(file);
}

TEST(Trace, EachFrameIsInTheFileAsSoonAsItIsWritten) {
    testsupport::TempFolder folder;
    World world;
    world.loadSceneDocument(nlohmann::json::parse(R"({"entities": []})"), {"level", 0, ""});
    TraceWriter trace((folder.path() / "t.jsonl").string(), {"scene.name"});
    for (int frame = 1; frame <= 2; ++frame) {
        world.step(0.5);
        trace.writeFrame(world);
        // Read while the writer is open, so a line still held in a buffer would be missing and the
        // newline count would fall short of the frame number.
        std::string text = folder.read("t.jsonl");  // the writer is still open
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), frame) << text;
    }
}

TEST(Trace, UnknownTargetsAreErrorsAtStart) {
    // The list covers unknown types and fields, a subfield of a plain number, targets that stop
    // before a field, and an empty entity name. No world is involved, so each must be refused from
    // its text alone.
    for (const char* bad :
         {"Nope.field", "Mover.speed", "Mover.hits.x", "tag:Player", "scene", "Mover.velocity.z",
          "name:Hero", "name:.active", "name:Hero.visible", "name:Hero.Nope.field",
          "name:Hero.Mover.speed", "name:Hero.Mover.hits.x", "name:Hero.Nope.enabled"})
        EXPECT_THROW(WatchTarget::parse(bad), std::runtime_error) << bad;
}

// Several entities of one kind, each watched by its name (and a child by its path), whether
// active or not.
TEST(Trace, NamedEntitiesAreWatchedOneByOne) {
    World world;
    // Both parents have a child called Lock, so only the path tells them apart, and the two Movers
    // differ in hits, so a mix-up of entities would show.
    world.loadSceneDocument(nlohmann::json::parse(R"({"entities": [
        {"name": "A", "components": [{"type": "Mover", "hits": 1}],
         "children": [{"name": "Lock", "active": false}]},
        {"name": "B", "active": false, "components": [{"type": "Mover", "hits": 2}],
         "children": [{"name": "Lock", "components": [{"type": "Mover", "enabled": false}]}]}]})"),
                            {"menu", 1, ""});
    struct Case {
        const char* watch;
        // nullptr becomes JSON null, the value read when the entity or the component is absent.
        nlohmann::json value;
    };
    const Case cases[] = {
        {"name:A.Mover.hits", 1},
        {"name:B.Mover.hits", 2},
        {"name:B.Mover.velocity.y", -2.0},
        {"name:A.active", true},
        {"name:B.active", false},
        {"name:A/Lock.active", false},
        {"name:B/Lock.active", true},  // its own flag, under an inactive parent
        {"name:A.Mover.enabled", true},
        {"name:B/Lock.Mover.enabled", false},
        {"name:A/Lock.Mover.hits", nullptr},  // no such component there
        {"name:C.active", nullptr},           // no such entity
        {"name:A/Key.active", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WatchTarget::parse(c.watch).read(world), c.value) << c.watch;
}
