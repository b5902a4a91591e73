/*
 * Evaluates clip tracks at a point in time. Each sampler finds the key in force by binary search,
 * which needs the keys in time order; float tracks may then blend towards the following key, while
 * bool and sprite tracks hold the value.
 */
#include "platform/animation/clip.h"

#include "platform/core/math.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Index of the last key at or before t; 0 when t is before every key.
template <class T>
std::size_t keyAtOrBefore(const std::vector<Key<T>>& keys, float t) {
    // Among equal times the last key wins: with keys at 0, 1, 1 and 2, t = 1 gives index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Key<T>& k) { return time < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

}  // namespace

float sampleTrack(const FloatTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    std::size_t i = keyAtOrBefore(keys, t);
    if (track.interpolation == Interpolation::Step || t <= keys.front().time ||
        i + 1 >= keys.size())
        return keys[i].value;
    const Key<float>& a = keys[i];
    const Key<float>& b = keys[i + 1];
    float span = b.time - a.time;
    // Keys of 0 at 1 s and 10 at 3 s give 2.5 at 1.5 s.
    return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

bool sampleTrack(const BoolTrack& track, float t) {
    return track.keys.empty() ? false : track.keys[keyAtOrBefore(track.keys, t)].value;
}

const std::string& sampleTrack(const SpriteTrack& track, float t) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return track.keys.empty() ? none : track.keys[keyAtOrBefore(track.keys, t)].value;
}

bool isTransformOrColorProperty(std::string_view property) {
    static constexpr std::array<std::string_view, 9> names = {
        "position.x", "position.y", "scale.x", "scale.y", "rotation",
        "color.r",    "color.g",    "color.b", "color.a"};
    return std::find(names.begin(), names.end(), property) != names.end();
}

}  // namespace platform
