// SVG files are checked before they are drawn: well-formed, with an <svg> root closed at the
// end, declaring a size of 1..8192 px a side; and what is rasterized stays within its bounds
// whatever the file claims.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/content_error.h"
#include "platform/render/svg_raster.h"
#include "platform/render/svg_size.h"
#include "render_fixture.h"

using platform::readSvgHeader;
using platform::SvgHeader;
using platform::Vec2;

namespace {

const std::string kOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="100">)";

// An empty `mentions` is what marks a document as usable. A refused case therefore needs at least
// one entry, or it would be checked for its size instead.
struct SvgCase {
    const char* what;
    std::string document;
    Vec2 size;                          // when usable
    std::vector<std::string> mentions;  // in the problem when not
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// the struct. It makes a failing case show its description rather than its raw bytes; the cases
// themselves are only numbered.
void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.what;
}

class SvgHeaders : public testing::TestWithParam<SvgCase> {};

// The mentions are looked up as parts of the message, so its wording may change around them. What
// a refusal must keep is the facts named in the table, such as the tag, the line or the limit.
TEST_P(SvgHeaders, GiveTheSizeOrTheProblem) {
    const SvgCase& c = GetParam();
    SvgHeader header = readSvgHeader(c.document);
    if (c.mentions.empty()) {
        EXPECT_TRUE(header.usable()) << header.problem;
        EXPECT_EQ(header.size, c.size);
    } else {
        EXPECT_FALSE(header.usable()) << "accepted, " << header.size.x << " x " << header.size.y;
        for (const std::string& m : c.mentions)
            EXPECT_NE(header.problem.find(m), std::string::npos) << header.problem;
    }
}

// An explicit size in plain numbers or px wins over the viewBox: 64 by 32, not 8 by 4. Percentages
// and em give way to the viewBox. Numbers may carry a sign, an exponent and spaces after them, so
// '+1e1 ' is 10. In the long case the 9 by 9 root stands inside a comment and must not be taken
// for the real one.
INSTANTIATE_TEST_SUITE_P(
    Usable, SvgHeaders,
    testing::Values(
        SvgCase{"width and height", kOpen + "<rect width=\"5\" height=\"5\"/></svg>", {80, 100}},
        SvgCase{"px units and a viewBox that differs",
                R"(<svg width="64px" height="32px" viewBox="0 0 8 4"><g/></svg>)",
                {64, 32}},
        SvgCase{"viewBox alone, with commas", R"(<svg viewBox="0,0,120,60"></svg>)", {120, 60}},
        SvgCase{"percentages fall back to the viewBox",
                R"(<svg width="100%" height="100%" viewBox="0 0 30 40"/>)",
                {30, 40}},
        SvgCase{"prolog, doctype with a subset, comments, CDATA, references",
                "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a <svg width=\"9\" height=\"9\"> in a "
                "comment -->\n<!DOCTYPE svg [ <!ENTITY c \"#f00\"> ]>\n" +
                    kOpen +
                    "<style><![CDATA[ rect { fill: red } a < b ]]></style>"
                    "<text>&amp;&#38;&#x26;&c;</text><?pi x?><!-- end --></svg>\n<!-- after -->\n",
                {80, 100}},
        SvgCase{"single quotes, signs, exponents and spaces after",
                R"(<svg width='+1e1 ' height='20.0px'></svg>)",
                {10, 20}},
        SvgCase{"a unit after the number, the viewBox is used",
                R"(<svg width="4em" height="4em" viewBox="0 0 7, 8"></svg>)",
                {7, 8}},
        SvgCase{"the limits themselves", R"(<svg width="8192" height="1"/>)", {8192, 1}}));

INSTANTIATE_TEST_SUITE_P(
    Refused, SvgHeaders,
    testing::Values(
        SvgCase{
            "cut inside the content", kOpen + "<g><rect width=\"5\"/>", {}, {"cut short", "<g>"}},
        SvgCase{"cut inside a tag", kOpen + "<rect width=\"5\" hei", {}, {"cut short", "<rect>"}},
        SvgCase{"cut inside an attribute value", kOpen + "<path d=\"M0 0 L", {}, {"cut short"}},
        SvgCase{"cut inside a comment", kOpen + "<!-- a note", {}, {"cut short", "comment"}},
        SvgCase{"cut inside the root's own tag", "<svg width=\"8", {}, {"cut short", "<svg>"}},
        SvgCase{"cut before </svg>", kOpen + "<rect/>\n", {}, {"cut short", "<svg> of line 1"}},
        SvgCase{"tags that do not match", kOpen + "<g></rect></svg>", {}, {"</rect> closes <g>"}},
        SvgCase{"a '<' in a value", kOpen + "<rect fill=\"<\"/></svg>", {}, {"'<' inside"}},
        SvgCase{"a '>' in a value, where the rasterizer would end the tag",
                kOpen + "<rect class=\"a>b\"/></svg>",
                {},
                {"'>' inside", "&gt;"}},
        SvgCase{"an unquoted value", kOpen + "<rect width=5/></svg>", {}, {"unquoted"}},
        SvgCase{"a bare ampersand", kOpen + "<text>a & b</text></svg>", {}, {"'&'"}},
        SvgCase{"a repeated root attribute",
                R"(<svg width="1" width="2" height="3"/>)",
                {},
                {"'width' given twice"}},
        SvgCase{"text after the root", kOpen + "</svg><svg/>", {}, {"after the end"}},
        SvgCase{"line numbers", kOpen + "\n\n<rect fill=\"<\"/></svg>", {}, {"line 3"}},
        SvgCase{"not XML", "PNG\x89 garbage", {}, {"not well-formed"}},
        SvgCase{"a NUL byte",
                std::string("<svg s=\"\0\" width=\"4\" height=\"1\"></svg>", 38),
                {},
                {"control character (0x00)"}},
        SvgCase{"a control character", kOpen + "<text>\x01</text></svg>", {}, {"(0x01)", "line 1"}},
        SvgCase{"empty", "", {}, {"no root element"}},
        SvgCase{"another root element", "<html></html>", {}, {"<html>", "not <svg>"}},
        SvgCase{"a prefixed root",
                R"(<s:svg xmlns:s="http://www.w3.org/2000/svg" width="4" height="4"/>)",
                {},
                {"<s:svg>", "not <svg>"}},
        // What the rasterizer cannot read is no size either.
        SvgCase{"a space before the width", R"(<svg width=" 4" height="4"/>)", {}, {"no size"}},
        SvgCase{"a space before the viewBox", R"(<svg viewBox=" 0 0 4 4"/>)", {}, {"no size"}},
        SvgCase{"a hexadecimal width", R"(<svg width="0x10" height="4"/>)", {}, {"no size"}},
        SvgCase{"an endless width", R"(<svg width="inf" height="4"/>)", {}, {"no size"}},
        SvgCase{"three numbers in a viewBox", R"(<svg viewBox="0 0 4"/>)", {}, {"no size"}},
        SvgCase{"no size",
                R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)",
                {},
                {"declares no size"}},
        SvgCase{"too large",
                R"(<svg width="100000" height="100000"/>)",
                {},
                {"100000 x 100000", "8192"}},
        SvgCase{"too large by the viewBox", R"(<svg viewBox="0 0 9000 10"/>)", {}, {"9000"}},
        SvgCase{
            "too large by its exponent", R"(<svg width="1e9" height="10"/>)", {}, {"1e+09 x 10"}},
        SvgCase{"too thin for any aspect",
                R"(<svg width="0.001" height="8000"/>)",
                {},
                {"0.001 x 8000", "1 to 8192"}}));

// Every SVG the game ships passes the check.
TEST(SvgHeaders, EveryShippedSvgIsUsable) {
    // Counts the files read, so that the test cannot pass by finding none.
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(QUIMBY_SOURCE_DIR) + "/content")) {
        // The comparison is case-sensitive: only a lower-case ".svg" is checked.
        if (entry.path().extension() != ".svg") continue;
        // Binary mode hands the reader the bytes as they are on disk, without any translation of
        // line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SvgHeader header = readSvgHeader(text.str());
        // Not fatal, so one run names every file with a problem.
        EXPECT_TRUE(header.usable()) << entry.path() << ": " << header.problem;
        ++checked;
    }
    // The bound is tied to the amount of content: with 100 SVG files or fewer the test fails even
    // if all of them are good.
    EXPECT_GT(checked, 100);
}

// Deep nesting costs the reader memory, not stack.
TEST(SvgHeaders, DeepNestingIsReadWithoutRecursion) {
    // 200,000 levels would need as many nested calls in a recursive reader, enough to run out of
    // an ordinary stack.
    std::string document = kOpen;
    for (int i = 0; i < 200000; ++i) document += "<g>";
    for (int i = 0; i < 200000; ++i) document += "</g>";
    EXPECT_TRUE(readSvgHeader(document + "</svg>").usable());
    // The same document without its last tag is refused, which shows that the reader followed the
    // nesting down to the end and did not give up early and accept it.
    EXPECT_FALSE(readSvgHeader(document).usable());
}

// `width` and `height` are the expected pixels for `native` times `scale`, with a largest side of
// 4096.
struct RasterCase {
    Vec2 native;
    float scale;
    int width, height;
};

TEST(SvgRaster, SizesStayWithinTheLargestSide) {
    const RasterCase cases[] = {
        {{80, 100}, 1, 80, 100},           {{80, 100}, 0.5f, 40, 50}, {{80, 100}, 1000, 3277, 4096},
        {{8192, 1}, 1, 4096, 1},           {{1, 8192}, 1e-9f, 1, 1},  {{80, 100}, 0, 80, 100},
        {{80, 100}, INFINITY, 3277, 4096}, {{80, 100}, NAN, 80, 100}, {{INFINITY, 5}, 1, 1, 1},
    };
    for (const RasterCase& c : cases) {
        platform::RasterSize size = platform::svgRasterSize(c.native, c.scale, 4096);
        EXPECT_EQ(size.width, c.width) << c.native.x << "x" << c.native.y << " at " << c.scale;
        EXPECT_EQ(size.height, c.height) << c.native.x << "x" << c.native.y << " at " << c.scale;
    }
}

// The picture has the size asked for even when the document itself says otherwise (here the
// rasterizer reads the second <svg>, the one after a comment, as 1 x 100000).
TEST(SvgRaster, TheDocumentCannotEnlargeThePicture) {
    const char* documents[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="100000"><rect width="1" height="100000"/></svg>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100"/></svg>)",
    };
    for (const char* text : documents) {
        // The caller states 100 by 100 at scale 1 with a largest side of 64. The first document
        // claims a height of 100000, which must not reach the surface.
        SDL_Surface* surface = platform::rasterizeSvg(text, {100, 100}, 1, 64);
        // Fatal, because the lines below read the surface.
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        // One pixel more than the limit of 64 is allowed on each side.
        EXPECT_LE(surface->w, 65);
        EXPECT_LE(surface->h, 65);
        // The surface belongs to the caller and has to be freed here.
        SDL_FreeSurface(surface);
    }
}

// A sprite naming such a file stops the load, naming the file and the problem.
struct BadSvg {
    // One path with three uses: where the fixture is read from, where its copy goes in the test's
    // content folder, and the name the sprite gives.
    const char* file;  // under tests/platform/core/fixtures/bad_content
    std::vector<std::string> mentions;
};

void PrintTo(const BadSvg& c, std::ostream* os) {
    *os << c.file;
}

// `RenderWorld` is already a `testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class BadSvgFiles : public rendertest::RenderWorld, public testing::WithParamInterface<BadSvg> {};

TEST_P(BadSvgFiles, AreContentErrors) {
    const BadSvg& c = GetParam();
    std::ifstream in(
        std::string(QUIMBY_SOURCE_DIR) + "/tests/platform/core/fixtures/bad_content/" + c.file,
        std::ios::binary);
    // Without this stop a missing fixture would be copied as an empty file, and the test would
    // fail over the wrong problem.
    ASSERT_TRUE(in) << c.file;
    std::stringstream text;
    text << in.rdbuf();
    // The copy has to be in place before the scene is loaded, since the load itself is expected to
    // check the file.
    write(c.file, text.str());
    try {
        loadScene(
            std::string(
                R"([{"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": ")") +
            c.file + "\"}]}]");
        // Reached only when nothing was thrown. An exception of another type is not caught here,
        // and GoogleTest reports it as a failure.
        ADD_FAILURE() << c.file << ": loaded without complaint";
    } catch (const platform::ContentError& e) {
        std::string message = e.what();
        // The message has to lead from the scene to the cause: the entity, the field, the file and
        // the reader's own words about the problem.
        for (const std::string& m : c.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << message;
    }
}

// One file that breaks off and one that is well-formed but too large, so both kinds of refusal are
// seen to reach the content error.
INSTANTIATE_TEST_SUITE_P(Fixtures, BadSvgFiles,
                         testing::Values(BadSvg{"broken/sprites/cut.svg",
                                                {"entity 'Sign'", "field 'sprite'",
                                                 "broken/sprites/cut.svg", "cut short"}},
                                         BadSvg{"broken/sprites/huge.svg",
                                                {"entity 'Sign'", "field 'sprite'",
                                                 "broken/sprites/huge.svg", "100000 x 100000",
                                                 "8192"}}));

}  // namespace
