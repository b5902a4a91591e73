/*
 * Feeds scripts of timed input events, one JSON object to a line, to the parser and checks both
 * delivery and refusal. A recording sink turns each delivered event into a short string, so order
 * and content can be compared as the script's time is moved forward in steps. The remaining tests
 * expect a runtime_error that names the file, and the line where there is one, for malformed
 * lines, lines that are too long and paths that cannot be loaded as scripts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/input_script.h"
#include "temp_folder.h"

using namespace platform;

namespace {
struct RecordingSink : DeviceEventSink {
    // In order of delivery, which is what the test indexes. Numbers go through std::to_string and
    // so have six decimals: 0.25 becomes 0.250000.
    std::vector<std::string> seen;
    void scriptedKey(const std::string& k, bool d) override {
        seen.push_back("key " + k + (d ? " down" : " up"));
    }
    void scriptedPadButton(const std::string& b, bool d) override {
        seen.push_back("pad " + b + (d ? " down" : " up"));
    }
    void scriptedPadAxis(const std::string& a, float v) override {
        seen.push_back("axis " + a + " " + std::to_string(v));
    }
    // The y position is left out of the record, so a wrong y would go unnoticed here.
    void scriptedTouch(int f, float x, float, bool d) override {
        seen.push_back("touch " + std::to_string(f) + " " + std::to_string(x) +
                       (d ? " down" : " up"));
    }
    void scriptedStick(float x, float y) override {
        seen.push_back("stick " + std::to_string(x) + " " + std::to_string(y));
    }
    void scriptedFocusLost() override { seen.push_back("focus lost"); }
};
}  // namespace

TEST(InputScript, DeliversEachKindOfEventWhenItsTimeComes) {
    // The event at 0.5 stands before the one at 0.0, and a blank line lies between them, so the
    // script must order events by time and skip blank lines.
    InputScript script = InputScript::parse(R"({"t": 0.5, "key": "Space", "down": true}

{"t": 0.0, "pad": "a", "down": true}
{"t": 1.0, "pad": "leftx", "value": 0.5}
{"t": 1.0, "touch": 0, "x": 0.25, "y": 0.9, "down": true}
{"t": 2.0, "stick": [0.25, 0.0]}
{"t": 3.0, "window": "focusLost"}
)",
                                            "in.jsonl");
    RecordingSink sink;
    script.deliverUntil(1.0 / 60.0, &sink);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"pad a down"}));
    script.deliverUntil(1.0, &sink);
    // One event from the first call plus three from this one. The limit is inclusive, as both
    // events at exactly 1.0 arrive, and the first is not delivered again.
    EXPECT_EQ(sink.seen.size(), 4u);
    EXPECT_EQ(sink.seen[1], "key Space down");
    // The axis and the touch share the time 1.0 and keep the order they have in the script, which
    // puts the touch last.
    EXPECT_EQ(sink.seen[3], "touch 0 0.250000 down");
    script.deliverUntil(5.0, &sink);
    EXPECT_EQ(sink.seen[sink.seen.size() - 2], "stick 0.250000 0.000000");
    EXPECT_EQ(sink.seen.back(), "focus lost");
    script.deliverUntil(6.0, nullptr);  // nothing left, and no sink is fine
}

TEST(InputScript, MalformedLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* mention;
    };
    // Each line has one thing wrong with it, so the message can only be about that. 1e999 is too
    // large for a double and is refused as malformed JSON, and the touch number 4294967296 is
    // 2^32, one more than 32 bits can hold.
    for (const Case& c : std::vector<Case>{
             {"{\"t\": 0, \"key\": \"A\", \"down\": true}\n{oops", "in.jsonl:2: malformed JSON"},
             {"{\"t\": 1e999, \"key\": \"A\", \"down\": true}", "in.jsonl:1: malformed JSON"},
             {"{\"key\": \"A\", \"down\": true}", "in.jsonl:1: \"t\""},
             {"{\"t\": 1, \"key\": \"A\"}", "in.jsonl:1: \"down\""},
             {"{\"t\": 1, \"pad\": \"leftx\", \"value\": 3}", "-1..1"},
             {"{\"t\": 1, \"touch\": 0, \"x\": 2, \"y\": 0, \"down\": true}", "0..1"},
             {"{\"t\": 1, \"touch\": 4294967296, \"x\": 0, \"y\": 0, \"down\": true}",
              "finger number"},
             {"{\"t\": 1, \"stick\": [1]}", "[x, y]"},
             {"{\"t\": 1, \"jump\": true}", "no event"},
             {"{\"t\": 1, \"window\": \"minimised\"}", "\"focusLost\""},
             {"{\"t\": 1, \"window\": \"focusLost\", \"down\": true}", "unexpected key"},
             {"{\"t\": 1, \"key\": \"A\", \"down\": true, \"extra\": 1}",
              "unexpected key \"extra\""},
             {"[1, 2]", "JSON object"}}) {
        try {
            InputScript::parse(c.text, "in.jsonl");
            // ADD_FAILURE records the problem and lets the loop go on to the other cases, where
            // FAIL would end the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

namespace {
// A line padded with spaces to `bytes`, valid JSON either way.
std::string paddedLine(std::size_t bytes) {
    std::string line = R"({"t": 0, "key": "Space", "down": true})";
    // resize would cut a longer line, so bytes must be at least the length of the JSON text.
    line.resize(bytes, ' ');
    return line;
}
}  // namespace

TEST(InputScript, LinesHaveALengthLimit) {
    // 64 KiB, or 65536 bytes. A line of exactly this length passes with its newline added, so the
    // newline is not part of the count.
    const std::size_t limit = std::size_t{64} << 10;
    EXPECT_EQ(InputScript::parse(paddedLine(limit) + "\n", "in.jsonl").events().size(), 1u);
    try {
        InputScript::parse("\n" + paddedLine(limit + 1) + "\n", "in.jsonl");
        ADD_FAILURE() << "accepted a line over the limit";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("in.jsonl:2: line longer than"), std::string::npos)
            << e.what();
    }
}

TEST(InputScript, FilesThatAreNotScriptsAreErrorsNamingThem) {
    testsupport::TempFolder folder;
    std::string big = (folder.path() / "big.jsonl").string();
    {
        // Blank lines only, so that only the size can be wrong with it.
        std::ofstream out(big, std::ios::binary);
        std::string blanks(std::size_t{1} << 20, '\n');
        // The loop includes 64 and so writes 65 blocks of 1 MiB, just over the limit. The stream
        // closes at the end of this scope, before the file is loaded.
        for (int mib = 0; mib <= 64; ++mib) out << blanks;
    }
    struct Case {
        std::string path;
        const char* mention;
    };
    for (const Case& c : std::vector<Case>{{folder.path().string(), "is a folder"},
                                           {(folder.path() / "none.jsonl").string(), "cannot open"},
                                           {big, "larger than 64 MiB"}}) {
        try {
            InputScript::load(c.path);
            ADD_FAILURE() << "accepted: " << c.path;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            // The message has to begin with the path, not merely contain it.
            EXPECT_EQ(what.find(c.path + ": "), 0u) << what;
            EXPECT_NE(what.find(c.mention), std::string::npos) << what;
        }
    }
}
