// Feeds arbitrary text to the animation clip and controller readers. Either refuses it with an
// AnimationError (a ContentError) or reads it; nothing else may come out.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/animation/animation_error.h"
#include "platform/animation/clip_parser.h"
#include "platform/animation/controller_parser.h"

namespace {

// The clips a controller names: one real clip, one that is missing, one whose file is broken.
std::shared_ptr<const platform::AnimationClip> resolveClip(const std::string& name) {
    static const auto clip = std::make_shared<const platform::AnimationClip>(platform::parseClip(
        R"({"length": 0.5, "loop": true, "sampleRate": 10,
            "tracks": [{"type": "float", "property": "position.x",
                        "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]})",
        "walk.clip.json"));
    if (name == "missing.clip.json") return nullptr;
    if (name == "broken.clip.json")
        return std::make_shared<const platform::AnimationClip>(platform::parseClip("{", name));
    return clip;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)platform::parseClip(text, "fuzz.clip.json");
    } catch (const platform::ContentError&) {
    }
    try {
        (void)platform::parseController(text, "fuzz.controller.json", resolveClip);
    } catch (const platform::ContentError&) {
    }
    return 0;
}
