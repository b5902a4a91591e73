// Bad drawing content stops the load with one message naming the file, entity, component,
// field and problem.
#include <gtest/gtest.h>

#include <ostream>

#include "case_names.h"
#include "platform/core/content_error.h"
#include "render_fixture.h"

namespace {

// Feeds deliberately broken scenes to the loader and checks the text of the error that comes back.
// Each row of the table at the end holds the JSON of one bad component and the strings its message
// must contain. The parameterized test writes the picture files, puts the component on an entity
// named "Thing" and loads the scene, which has to throw platform::ContentError.
struct BadContent {
    const char* what;
    const char* component;  // the entity "Thing" carries it
    std::vector<std::string> mentions;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadContent; otherwise a failing case is printed as raw bytes.
void PrintTo(const BadContent& c, std::ostream* os) {
    *os << c.what;
}

class RenderContentErrors : public rendertest::RenderWorld,
                            public testing::WithParamInterface<BadContent> {};

TEST_P(RenderContentErrors, NameWhereAndWhat) {
    writeSquare("sprites/red.svg", "#ff0000");
    write("sprites/nosize.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)");
    write("sprites/sheet.json",
          R"({"image": "sprites/red.svg", "frames": {"a": {"rect": [0, 0, 50, 50]}}})");
    // Read as left, top, width and height, the frame ends at 80 + 50 = 130, so this case needs
    // writeSquare to make a picture narrower than that.
    write("sprites/outside.json",
          R"({"image": "sprites/red.svg", "frames": {"a": {"rect": [80, 0, 50, 50]}}})");
    const BadContent& c = GetParam();
    try {
        // "plain" is there for the CameraConfiner case: its id belongs to an entity that exists
        // but has no components, so the complaint is about the missing polygon and not about an
        // unknown id.
        loadScene(
            std::string(R"([{"id": "plain", "name": "Plain"}, {"name": "Thing", "components": [)") +
            c.component + "]}]");
        // Reached only when loadScene returns; without it a loader that accepts the bad content
        // would pass with nothing checked.
        ADD_FAILURE() << c.what << ": loaded without complaint";
    } catch (const platform::ContentError& e) {
        std::string message = e.what();
        // EXPECT rather than ASSERT, so one run reports every string the message lacks. Their
        // order in the message does not matter.
        for (const std::string& m : c.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderContentErrors,
    testing::Values(BadContent{"missing image",
                               R"({"type": "SpriteRenderer", "sprite": "sprites/none.svg"})",
                               {"Thing", "SpriteRenderer", "sprite", "sprites/none.svg"}},
                    BadContent{"SVG without a size",
                               R"({"type": "SpriteRenderer", "sprite": "sprites/nosize.svg"})",
                               {"Thing", "sprite", "nosize.svg"}},
                    BadContent{"unknown frame",
                               R"({"type": "SpriteRenderer", "sprite": "sprites/sheet.json#b"})",
                               {"Thing", "sprite", "'b'", "a"}},
                    BadContent{"frame outside its image",
                               R"({"type": "SpriteRenderer", "sprite": "sprites/outside.json#a"})",
                               {"outside.json", "rect"}},
                    BadContent{"unknown sorting layer",
                               R"({"type": "SpriteRenderer", "sortingLayer": "Sky"})",
                               {"Thing", "sortingLayer", "Sky", "Background"}},
                    BadContent{"unknown light type",
                               R"({"type": "Light2D", "lightType": "Spot"})",
                               {"Thing", "Light2D", "lightType", "Spot"}},
                    BadContent{"bounds that are not a polygon",
                               R"({"type": "CameraConfiner", "boundingShape": "plain"})",
                               {"Thing", "CameraConfiner", "boundingShape", "plain"}},
                    BadContent{"draw mode",
                               R"({"type": "SpriteRenderer", "drawMode": "stretched"})",
                               {"Thing", "drawMode", "stretched"}}),
    testsupport::caseNames([](const BadContent& c) { return c.what; }));

}  // namespace
