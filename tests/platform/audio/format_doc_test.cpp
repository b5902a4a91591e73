#include <gtest/gtest.h>

#include "platform/audio/definition_text.h"
#include "platform/audio/music_definition.h"
#include "platform/audio/music_render.h"
#include "platform/audio/sound_definition.h"
#include "platform/audio/sound_synth.h"

using namespace platform;

namespace {

// The examples in the format guide are what people copy: they must keep loading.
TEST(SoundFormatGuide, ItsExamplesLoad) {
    const std::string path = std::string(QUIMBY_SOURCE_DIR) + "/docs/sound-format.md";
    const std::string text = readDefinitionFile(path);
    int sounds = 0, tunes = 0;
    // Fences come in pairs; the untagged ones hold sound and music files.
    for (std::size_t open = text.find("```"); open != std::string::npos;) {
        std::size_t newline = text.find('\n', open);
        std::size_t close = text.find("```", newline);
        ASSERT_NE(close, std::string::npos);
        std::string tag = text.substr(open + 3, newline - open - 3);
        std::string block = text.substr(newline + 1, close - newline - 1);
        if (tag.empty() && block.find("\nsong ") != std::string::npos) {
            EXPECT_GT(renderMusic(parseMusicDefinition(block, path)).duration(), 5);
            ++tunes;
        } else if (tag.empty()) {
            EXPECT_GT(renderSound(parseSoundDefinition(block, path)).duration(), 0.1);
            ++sounds;
        }
        open = text.find("```", close + 3);
    }
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(tunes, 1);
}

}  // namespace
