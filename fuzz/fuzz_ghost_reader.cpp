// Feeds arbitrary bytes to the ghost file reader. Any file must either be refused with a reason
// or read into a path that writes back to the same bytes, with poses that stay finite and
// inside the world along the whole path.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "progression/ghostPath.h"

namespace {

// The scene of the seeds (files left by runs on the goal test ground).
constexpr const char* kScene = "goal_test";

void checkPose(const quimby::ghost::Path& path, double elapsed) {
    const auto pose = quimby::ghost::poseAt(path, elapsed);
    if (!pose) return;
    if (!std::isfinite(pose->x) || !std::isfinite(pose->y)) std::abort();
    if (std::fabs(pose->x) > quimby::ghost::kMaxCoordinate ||
        std::fabs(pose->y) > quimby::ghost::kMaxCoordinate)
        std::abort();
    if (pose->sprite != quimby::ghost::kNoSprite && pose->sprite >= path.sprites.size())
        std::abort();
}

void checkFile(const std::uint8_t* data, std::size_t size) {
    const quimby::ghost::Decoded read = quimby::ghost::decode({data, size}, kScene);
    if (!read.path) {
        if (read.problem.empty()) std::abort();
        return;
    }
    const quimby::ghost::Path& path = *read.path;
    const std::vector<std::uint8_t> written = quimby::ghost::encode(path);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) std::abort();
    if (path.samples.empty() || path.samples.size() > quimby::ghost::maxSamples(path.sampleRate))
        std::abort();
    const double end = path.duration();
    for (double t : {0.0, end * 0.25, end * 0.5, end * 0.999, end}) checkPose(path, t);
    if (quimby::ghost::poseAt(path, end + 1.0 / path.sampleRate)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkFile(data, size);
    // Random bytes almost never carry a good checksum; the same bytes with one made good reach
    // the checks behind it.
    if (size >= 4) {
        std::vector<std::uint8_t> mended(data, data + size);
        const std::uint32_t sum = quimby::ghost::checksum({mended.data(), size - 4});
        for (int i = 0; i < 4; ++i)
            mended[size - 4 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(sum >> (8 * i));
        checkFile(mended.data(), mended.size());
    }
    return 0;
}
