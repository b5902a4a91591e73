// The component example of docs/engine-api.md, compiled and driven as the page shows it; the
// page must quote these files as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine_api_example/spinner.h"
#include "platform/core/content.h"
#include "platform/core/content_error.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

using namespace platform;

TEST(Spinner, TurnsAsItsTemplateSays) {
    // The macro is a string literal, joined to the path at compile time, so the test finds its
    // content whatever the working directory is.
    World world(std::make_shared<Content>(QUIMBY_SOURCE_DIR
                                          "/tests/platform/core/engine_api_example/content"));
    Entity* windmill = world.instantiate(loadTemplate(world, "templates/spinner.json"), {0, 0});
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60);
    // Each frame adds 3 degrees (180 / 60) in float, so the sum needs a small tolerance.
    EXPECT_NEAR(windmill->localRotation(), 90, 1e-3);  // 180 degrees a second for 0.5 s
    // The result counts the components that took the operation; the windmill has one.
    EXPECT_EQ(callOperation(*windmill, "reverse"), 1);
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60);
    // The reversed speed takes back in 30 frames what the first 30 added: 90 - 180 * 0.5 = 0.
    EXPECT_NEAR(windmill->localRotation(), 0, 1e-3);
}

TEST(Spinner, ContentOutsideTheRangeIsAContentError) {
    World world;
    try {
        // The scene comes straight from parsed JSON, so no content folder is needed; the last
        // argument supplies the scene's name, build index and file.
        world.loadSceneDocument(nlohmann::json::parse(R"({"entities": [{"name": "Windmill",
            "components": [{"type": "Spinner", "speed": 1000}]}]})"),
                                {"test", -1, "scenes/test.json"});
        FAIL() << "a speed of 1000 was taken";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("field 'speed'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("-720 to 720"), std::string::npos) << e.what();
    }
}

// The page quotes the header, the registration, the template and the first test verbatim.
TEST(Spinner, TheEngineApiPageQuotesThisCode) {
    auto read = [](const std::string& relative) {
        std::ifstream in(std::string(QUIMBY_SOURCE_DIR) + "/" + relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string page = read("docs/engine-api.md");
    const std::string test = read("tests/platform/core/engine_api_example_test.cpp");
    // The same text stands in this search string, but the test's definition comes earlier in the
    // file and is found first. Keep that test above this one.
    const std::string::size_type first = test.find("TEST(Spinner, TurnsAsItsTemplateSays)");
    ASSERT_NE(first, std::string::npos);
    // The quote ends with the first closing brace at the start of a line. With the test at 100 and
    // that match at 500, the length is 500 + 3 - 100 = 403, where the 3 takes in the brace and
    // both line breaks.
    const std::string quotedTest = test.substr(first, test.find("\n}\n", first) + 3 - first);
    for (const std::string& code :
         {read("tests/platform/core/engine_api_example/spinner.h"),
          read("tests/platform/core/engine_api_example/spinner.cpp"),
          read("tests/platform/core/engine_api_example/content/templates/spinner.json"),
          quotedTest}) {
        // A file that cannot be opened reads as an empty string, which is found in any page, so
        // without this check a missing file would pass.
        ASSERT_FALSE(code.empty());
        EXPECT_NE(page.find(code), std::string::npos) << "docs/engine-api.md does not quote:\n"
                                                      << code;
    }
}
