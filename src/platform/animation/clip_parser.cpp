/*
 * Turns the JSON text of a clip into an AnimationClip and stops with an error at the first thing
 * that breaks a rule. One ClipReader serves one clip: it reads the header values, then the tracks
 * and the events, adding each finished item to the clip it holds. Times in keys and events pass
 * through one conversion that depends on the length and sample rate, so those must be read first.
 */
#include "platform/animation/clip_parser.h"

#include "platform/animation/json_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

using animation_detail::inQuotes;
using animation_detail::JsonFields;
using nlohmann::json;

namespace {

// Times a little past the end are frame rounding, not mistakes.
constexpr float kTimeTolerance = 1e-4f;

// Letters, digits and underscores, not starting with a digit. The casts matter: the character
// functions do not take the negative values a plain char can hold.
bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// "Component.field" (more dots for nested fields such as "SpriteRenderer.size.x").
bool isComponentField(std::string_view s) {
    std::size_t segments = 0;
    while (true) {
        std::size_t dot = s.find('.');
        // In the last round dot is npos, so substr takes the whole rest. An empty segment fails
        // here, which rules out "A..b" and "A.".
        if (!isIdentifier(s.substr(0, dot))) return false;
        ++segments;
        if (dot == std::string_view::npos) break;
        s.remove_prefix(dot + 1);
    }
    // "Light2D.intensity" has two segments and passes; "Light2D" alone has one and does not.
    return segments >= 2;
}

// An empty path means the animated entity itself. Otherwise each part between slashes must be
// non-empty, so "/Arm", "Arm/" and "Arm//Hand" fail.
void checkPath(JsonFields& f, const std::string& path) {
    if (path.empty()) return;
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        f.fail("path", inQuotes(path) + " is not a child path like \"Arm/Hand\"");
}

class ClipReader {
  public:
    ClipReader(const json& root, const std::string& source) : root_(root, source, "") {}

    AnimationClip read() {
        clip_.source = root_.source();
        clip_.length = root_.number("length");
        // Written as a negation so that NaN fails too.
        if (!(clip_.length > 0)) root_.fail("length", "must be greater than 0");
        clip_.loop = root_.boolean("loop", false);
        if (auto rate = root_.optionalNumber("sampleRate")) {
            if (!(*rate > 0)) root_.fail("sampleRate", "must be greater than 0");
            clip_.sampleRate = *rate;
        }
        if (const json* tracks = root_.optionalArray("tracks"))
            for (std::size_t i = 0; i < tracks->size(); ++i)
                readTrack(root_.element((*tracks)[i], "tracks", i));
        if (const json* events = root_.optionalArray("events"))
            for (std::size_t i = 0; i < events->size(); ++i)
                readEvent(root_.element((*events)[i], "events", i));
        // Events may be listed in any order in the file; those with the same time keep their file
        // order.
        std::stable_sort(
            clip_.events.begin(), clip_.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        root_.finish();
        // A member is not moved by a plain return. The move empties the reader's clip, so read is
        // good for one call per reader.
        return std::move(clip_);
    }

  private:
    // A key's time, given either in seconds ("time") or in frames of the sample rate ("frame").
    float readTime(JsonFields& f) {
        bool hasTime = f.has("time");
        bool hasFrame = f.has("frame");
        if (hasTime == hasFrame) f.fail("needs exactly one of 'time' (seconds) and 'frame'");
        float t = 0;
        if (hasTime) {
            t = f.number("time");
        } else {
            int frame = f.integer("frame");
            if (clip_.sampleRate <= 0)
                f.fail("frame", "needs the clip's 'sampleRate' (frames per second)");
            if (frame < 0) f.fail("frame", "must not be negative");
            // Frame 12 at 24 frames per second gives 0.5 s.
            t = static_cast<float>(frame / static_cast<double>(clip_.sampleRate));
        }
        checkTime(f, t);
        // Pulls a time within the tolerance back onto the end: 1.00005 in a clip of length 1
        // becomes 1, so a last key or event does not fall outside the clip.
        return std::min(t, clip_.length);
    }

    void checkTime(JsonFields& f, float t) {
        if (t < 0) f.fail("time " + number(t) + " is negative");
        if (t > clip_.length + kTimeTolerance)
            f.fail("time " + number(t) + " is after the clip's length " + number(clip_.length));
    }

    // Shortens the six decimals of to_string for messages: "0.500000" becomes "0.5", and
    // "2.000000" becomes "2." and then "2".
    static std::string number(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    // Shared by the track types, which differ only in readValue. Guarantees at least one key and
    // non-decreasing times, which the samplers' binary search relies on.
    template <class T, class ReadValue>
    std::vector<Key<T>> readKeys(JsonFields& track, ReadValue readValue) {
        const json& keys = track.array("keys");
        if (keys.empty()) track.fail("keys", "must hold at least one key");
        std::vector<Key<T>> out;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            JsonFields k = track.element(keys[i], "keys", i);
            Key<T> key;
            key.time = readTime(k);
            // Equal times pass, which lets a linear track jump: two keys at 1 s end one ramp and
            // start the next.
            if (!out.empty() && key.time < out.back().time)
                k.fail("keys must be in time order (this one is before the one above)");
            key.value = readValue(k);
            k.finish();
            out.push_back(std::move(key));
        }
        return out;
    }

    // Reads the parts common to the track types, then branches on the type. Each branch renames
    // the item as soon as it knows what is animated, so later errors say which track they mean.
    void readTrack(JsonFields f) {
        std::string type = f.string("type");
        std::string path = f.optionalString("path").value_or("");
        checkPath(f, path);
        std::string on = path.empty() ? "" : " on " + inQuotes(path);
        if (type == "float") {
            FloatTrack t;
            t.path = path;
            t.property = f.string("property");
            f.rename(f.item() + " (float " + inQuotes(t.property) + on + ")");
            if (!isTransformOrColorProperty(t.property) && !isComponentField(t.property))
                f.fail("property", inQuotes(t.property) +
                                       " is neither a transform or colour channel (position.x, "
                                       "position.y, scale.x, scale.y, rotation, color.r/g/b/a) "
                                       "nor a component field like \"Light2D.intensity\"");
            std::string interp = f.optionalString("interpolation").value_or("linear");
            if (interp == "linear")
                t.interpolation = Interpolation::Linear;
            else if (interp == "step")
                t.interpolation = Interpolation::Step;
            else
                f.fail("interpolation", "must be \"linear\" or \"step\", not " + inQuotes(interp));
            t.keys = readKeys<float>(f, [](JsonFields& k) { return k.number("value"); });
            checkUnique(f, "float", path, t.property);
            clip_.floatTracks.push_back(std::move(t));
        } else if (type == "bool") {
            BoolTrack t;
            t.path = path;
            t.property = f.string("property");
            f.rename(f.item() + " (bool " + inQuotes(t.property) + on + ")");
            if (t.property != "active" && !isComponentField(t.property))
                f.fail("property", inQuotes(t.property) +
                                       " is neither \"active\" nor a component flag like "
                                       "\"BoxCollider.enabled\"");
            // Rejected rather than ignored, so a file cannot ask for blending that sampling does
            // not do.
            if (f.has("interpolation")) f.fail("interpolation", "is not used: bool tracks step");
            t.keys = readKeys<bool>(f, [](JsonFields& k) {
                const json& v = k.required("value");
                if (!v.is_boolean()) k.fail("value", "must be true or false");
                return v.get<bool>();
            });
            checkUnique(f, "bool", path, t.property);
            clip_.boolTracks.push_back(std::move(t));
        } else if (type == "sprite") {
            SpriteTrack t;
            t.path = path;
            f.rename(f.item() + " (sprite" + on + ")");
            if (f.has("keys") == f.has("frames"))
                f.fail("needs exactly one of 'keys' and 'frames'");
            if (f.has("keys")) {
                t.keys = readKeys<std::string>(f, [](JsonFields& k) {
                    std::string s = k.string("sprite");
                    if (s.empty()) k.fail("sprite", "must name a sprite");
                    return s;
                });
            } else {
                readFrames(f, t);
            }
            // The fixed name "sprite" allows one sprite track per path.
            checkUnique(f, "sprite", path, "sprite");
            clip_.spriteTracks.push_back(std::move(t));
        } else {
            f.fail("type", "must be \"float\", \"bool\" or \"sprite\", not " + inQuotes(type));
        }
        f.finish();
    }

    // "frames": a flip-book, one sprite per frame of the sample rate from time 0.
    void readFrames(JsonFields& f, SpriteTrack& t) {
        // At 10 frames per second and a length of 0.3 s, four sprites start at 0, 0.1, 0.2 and
        // 0.3; a fifth would start at 0.4 and fail. The times come from a rising index, so they
        // need no order check.
        const json& frames = f.array("frames");
        if (frames.empty()) f.fail("frames", "must hold at least one sprite");
        if (clip_.sampleRate <= 0)
            f.fail("frames", "needs the clip's 'sampleRate' (frames per second)");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const json& s = frames[i];
            std::string where = "frames[" + std::to_string(i) + "]";
            if (!s.is_string() || s.get<std::string>().empty())
                f.fail(where + " must be a sprite path");
            float time = static_cast<float>(static_cast<double>(i) / clip_.sampleRate);
            if (time > clip_.length + kTimeTolerance)
                f.fail(where + " starts at " + number(time) + " s, after the clip's length " +
                       number(clip_.length));
            t.keys.push_back({time, s.get<std::string>()});
        }
    }

    void checkUnique(JsonFields& f, const std::string& kind, const std::string& path,
                     const std::string& property) {
        // The kind is part of the id, so a float and a bool track may name the same property. The
        // newlines keep different paths and properties from running together into one id.
        std::string id = kind + "\n" + path + "\n" + property;
        if (std::find(seen_.begin(), seen_.end(), id) != seen_.end())
            f.fail("animates the same property as an earlier track");
        seen_.push_back(id);
    }

    void readEvent(JsonFields f) {
        AnimationEvent e;
        e.time = readTime(f);
        e.function = f.string("function");
        f.rename(f.item() + " (" + inQuotes(e.function) + ")");
        if (!isIdentifier(e.function))
            f.fail("function", inQuotes(e.function) + " is not an operation name");
        // Counts the arguments so that more than one is an error; with none, the argument stays
        // monostate.
        int given = 0;
        if (auto s = f.optionalString("string")) {
            e.argument = *s;
            ++given;
        }
        if (f.has("int")) {
            e.argument = f.integer("int");
            ++given;
        }
        if (auto v = f.optionalNumber("float")) {
            e.argument = *v;
            ++given;
        }
        // boolean takes a default, so has is needed to tell an absent argument from false.
        if (f.has("bool")) {
            e.argument = f.boolean("bool", false);
            ++given;
        }
        if (given > 1) f.fail("takes at most one argument ('string', 'int', 'float' or 'bool')");
        f.finish();
        clip_.events.push_back(std::move(e));
    }

    JsonFields root_;
    AnimationClip clip_;
    std::vector<std::string> seen_;
};

}  // namespace

AnimationClip parseClip(std::string_view jsonText, const std::string& source) {
    // Held in a local so that the JSON tree outlives the reader working on it.
    json root = animation_detail::parseJsonText(jsonText, source);
    return ClipReader(root, source).read();
}

AnimationClip loadAnimationClipFile(const std::string& path) {
    return parseClip(animation_detail::readTextFile(path), path);
}

}  // namespace platform
