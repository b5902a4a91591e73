// The developer overlay follows its input action ("DeveloperOverlay", F3 in the shipped
// content): each press switches it, a tap within one frame included; without the action
// nothing switches it.
#include <vector>

#include "platform/input/input_system.h"
#include "render_fixture.h"

namespace rendertest {
namespace {

struct KeyFrame {
    const char* what;
    std::vector<std::pair<const char*, bool>> keys;  // queued before the frame, in order
    bool overlay;                                    // shown after the frame
};

class OverlayToggle : public RenderWorld {
  protected:
    // Runs the frames, checking the overlay after each one.
    void play(const std::vector<KeyFrame>& frames) {
        platform::InputSystem& input = platform::InputSystem::of(world());
        for (const KeyFrame& f : frames) {
            for (const auto& [key, down] : f.keys) input.scriptedKey(key, down);
            world().step(1.0 / 60);
            EXPECT_EQ(render().developerOverlay(), f.overlay) << f.what;
        }
    }
};

TEST_F(OverlayToggle, EachPressOfTheActionSwitchesIt) {
    write("input.json", R"({"actions": {"DeveloperOverlay": {"kind": "button",
                                                            "bindings": [{"key": "F9"}]}}})");
    play({
        {"nothing yet", {}, false},
        {"F3 is not the binding here", {{"F3", true}, {"F3", false}}, false},
        {"a tap within one frame", {{"F9", true}, {"F9", false}}, true},
        {"the tap's release", {}, true},
        {"pressed and held", {{"F9", true}}, false},
        {"still held", {}, false},
        {"let go", {{"F9", false}}, false},
        {"pressed again", {{"F9", true}}, true},
    });
}

TEST_F(OverlayToggle, ContentWithoutTheActionNeverSwitchesIt) {
    write("input.json", R"({"actions": {"Vuela": {"kind": "button",
                                                  "bindings": [{"key": "F3"}]}}})");
    play({
        {"a tap of F3", {{"F3", true}, {"F3", false}}, false},
        {"F3 held", {{"F3", true}}, false},
    });
}

}  // namespace
}  // namespace rendertest
