// The SVG rewritten to rasterize one part of its picture at an exact size: the root's viewBox
// becomes that part (in the picture's own user units), its size the one asked for, stretched.
#include <gtest/gtest.h>

#include <string>

#include "case_names.h"
#include "platform/render/svg_part.h"

namespace {

// `native` is the whole picture's size in pixels and `part` a rectangle in those same pixels;
// `width` and `height` are the size the part is to be rasterized at.
struct PartCase {
    const char* name;
    const char* root;  // the root element as written
    platform::Vec2 native;
    SDL_FRect part;
    int width, height;
    const char* expected;  // the root element after
};

class SvgPart : public testing::TestWithParam<PartCase> {};

// The comparison is of whole strings, so it pins the order too: kept attributes first, then width,
// height, viewBox and preserveAspectRatio. The prolog and the inner rect, with a width and height
// of its own, must come through unchanged.
TEST_P(SvgPart, RewritesTheRootElementOnly) {
    const PartCase& c = GetParam();
    std::string body = "<rect width=\"10\" height=\"10\"/></svg>";
    auto out = platform::svgPartDocument(std::string("<?xml version=\"1.0\"?>\n") + c.root + body,
                                         c.native, c.part, c.width, c.height);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, std::string("<?xml version=\"1.0\"?>\n") + c.expected + body);
}

// In the third case 200 by 100 pixels show 40 by 20 user units from (10, 20), which is 0.2 units a
// pixel. The part at (100, 50) therefore starts at 10 + 20 = 30 and 20 + 10 = 30 and measures 20
// by 10. Without a viewBox, pixels and user units are the same.
const PartCase kParts[] = {
    {"WholePictureWithoutViewBox",
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="100">)",
     {80, 100},
     {0, 0, 80, 100},
     108,
     135,
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="108" height="135" viewBox="0 0 80 100" preserveAspectRatio="none">)"},
    {"AFrameOfASheet",
     R"(<svg width="200" height="100" xmlns="http://www.w3.org/2000/svg">)",
     {200, 100},
     {100, 0, 100, 100},
     72,
     72,
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="100 0 100 100" preserveAspectRatio="none">)"},
    {"TheViewBoxGivesTheUserUnits",
     R"(<svg viewBox="10,20 40 20" width="200px" height="100px" preserveAspectRatio="xMidYMid">)",
     {200, 100},
     {100, 50, 100, 50},
     30,
     15,
     R"(<svg width="30" height="15" viewBox="30 30 20 10" preserveAspectRatio="none">)"},
    {"OtherAttributesStay",
     "<svg\n  id='a' width='8' height='8' fill=\"red\">",
     {8, 8},
     {0, 0, 4, 8},
     3,
     7,
     R"(<svg id='a' fill="red" width="3" height="7" viewBox="0 0 4 8" preserveAspectRatio="none">)"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SvgPart, testing::ValuesIn(kParts),
                         testsupport::caseNames([](const PartCase& c) { return c.name; }));

TEST(SvgPartDocument, IsEmptyWithoutARootElementToRewrite) {
    EXPECT_FALSE(platform::svgPartDocument("<html></html>", {10, 10}, {0, 0, 10, 10}, 5, 5));
    // The tag is cut off before its closing '>', so there is no complete root element to replace.
    EXPECT_FALSE(
        platform::svgPartDocument("<svg width=\"10\" height=", {10, 10}, {0, 0, 10, 10}, 5, 5));
    // The root is fine here; the width of 0 asked for is what is refused.
    EXPECT_FALSE(platform::svgPartDocument("<svg width=\"10\">", {10, 10}, {0, 0, 10, 10}, 0, 5));
}

}  // namespace
