#pragma once
// An animation clip: keyed tracks of float, bool and sprite values on the animated entity or
// on one of its children, and events that call an operation at a time of the clip.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class Interpolation { Step, Linear };

template <class T>
struct Key {
    float time = 0;  // seconds from the clip's start
    T value{};
};

// `path` names the entity: "" is the animated entity itself, "Arm/Hand" a child path.
// `property` is a transform or colour channel ("position.x", "rotation", "color.a") or a
// component field ("SpriteRenderer.size.x", "Light2D.intensity").
struct FloatTrack {
    std::string path;
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Key<float>> keys;  // at least one, times non-decreasing
};

// `property` is "active" (the entity's active flag) or a component flag ("BoxCollider.enabled").
// Bools always step.
struct BoolTrack {
    std::string path;
    std::string property;
    std::vector<Key<bool>> keys;
};

// The sprite shown by the entity's sprite renderer; the values are sprite asset paths.
struct SpriteTrack {
    std::string path;
    std::vector<Key<std::string>> keys;
};

// Same alternatives, in the same order, as the argument of a registered operation.
using EventArgument = std::variant<std::monostate, bool, int, float, std::string>;

struct AnimationEvent {
    float time = 0;
    std::string function;  // a registered operation of a component of the animated entity
    EventArgument argument;
};

struct AnimationClip {
    std::string source;  // the file it came from, for messages
    float length = 1;    // seconds, > 0
    bool loop = false;
    float sampleRate = 0;  // frames per second, 0 when the file keys by time only
    std::vector<FloatTrack> floatTracks;
    std::vector<BoolTrack> boolTracks;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<AnimationEvent> events;  // sorted by time
};

// Value of a track at clip time `t` (clamped to the first and last keys).
float sampleTrack(const FloatTrack& track, float t);
bool sampleTrack(const BoolTrack& track, float t);
const std::string& sampleTrack(const SpriteTrack& track, float t);

// The names the transform and colour channels go by; anything else is "Component.field".
bool isTransformOrColorProperty(std::string_view property);

}  // namespace platform
