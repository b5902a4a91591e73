/*
 * Turns JSON-lines text into a list of device events sorted by time and plays it into a sink as
 * time moves on. load reads a file up to a size limit and passes its text to parse, which sends
 * each line that is not blank through parseLine and puts the file name and line number in front of
 * any error. deliverUntil then walks the list with a cursor that only moves forward, so each event
 * is used up once, and deliver turns it into the matching sink call.
 */
#include "platform/automation/input_script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Lets an event go out on its frame despite rounding in summed frame times: ten steps of 0.1 add
// up to 0.9999999999999999, which must still release an event at t = 1.
constexpr double kTimeEpsilon = 1e-9;
// Far beyond any real script; a device or a runaway generator must not eat the memory.
constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// A problem in a line's content, without its place: parseLine knows neither file nor line, so
// parse catches this and throws again with both.
class LineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The `contains` test has to come first, because operator[] on a const json object is undefined
// for a missing key. Ranges are left to the caller.
float number(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_number())
        throw LineError(std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}

bool flag(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_boolean())
        throw LineError(std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

// Besides misspelled keys this refuses two events on one line: with both "key" and "pad" present,
// parseLine takes the "key" branch and "pad" is then unexpected.
void allowOnly(const nlohmann::json& j, std::initializer_list<const char*> keys) {
    for (const auto& item : j.items()) {
        const std::string& k =
            item.key();  // a plain name: clang 14 lambdas cannot capture bindings
        if (std::none_of(keys.begin(), keys.end(),
                         [&](const char* allowed) { return k == allowed; }))
            throw LineError("unexpected key \"" + k + "\"");
    }
}

// Decides whether a "pad" line needs "value" or "down". Any other name is taken as a button, so
// "leftX" with a "value" fails with an unexpected key.
bool isPadAxis(const std::string& name) {
    return name == "leftx" || name == "lefty" || name == "rightx" || name == "righty" ||
           name == "lefttrigger" || name == "righttrigger";
}

// The first key found, in the order of the branches, picks the kind of event; a new kind needs its
// own branch and its own list of allowed keys.
ScriptedEvent parseLine(const nlohmann::json& j) {
    if (!j.is_object()) throw LineError("each line must be a JSON object");
    ScriptedEvent e;
    if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
        throw LineError("\"t\" must be a number of seconds, 0 or more");
    e.t = j["t"].get<double>();
    if (j.contains("key")) {
        allowOnly(j, {"t", "key", "down"});
        if (!j["key"].is_string() || j["key"].get<std::string>().empty())
            throw LineError("\"key\" must be a key name");
        e.event = KeyEvent{j["key"].get<std::string>(), flag(j, "down")};
    } else if (j.contains("pad")) {
        if (!j["pad"].is_string()) throw LineError("\"pad\" must be a button or axis name");
        std::string name = j["pad"].get<std::string>();
        if (isPadAxis(name)) {
            allowOnly(j, {"t", "pad", "value"});
            float v = number(j, "value");
            if (v < -1 || v > 1) throw LineError("\"value\" must be in -1..1");
            e.event = PadAxisEvent{name, v};
        } else {
            allowOnly(j, {"t", "pad", "down"});
            e.event = PadButtonEvent{name, flag(j, "down")};
        }
    } else if (j.contains("touch")) {
        allowOnly(j, {"t", "touch", "x", "y", "down"});
        // Compared before narrowing, so that 4294967296 does not become finger 0.
        if (!j["touch"].is_number_integer() || j["touch"].get<long long>() < 0 ||
            j["touch"].get<long long>() > std::numeric_limits<int>::max())
            throw LineError("\"touch\" must be a finger number, 0 or more");
        float x = number(j, "x"), y = number(j, "y");
        if (x < 0 || x > 1 || y < 0 || y > 1)
            throw LineError("\"x\" and \"y\" must be in 0..1 of the screen");
        e.event = TouchEvent{j["touch"].get<int>(), x, y, flag(j, "down")};
    } else if (j.contains("stick")) {
        allowOnly(j, {"t", "stick"});
        const auto& s = j["stick"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number())
            throw LineError("\"stick\" must be [x, y]");
        float x = s[0].get<float>(), y = s[1].get<float>();
        if (x < -1 || x > 1 || y < -1 || y > 1)
            throw LineError("\"stick\" values must be in -1..1");
        e.event = StickEvent{x, y};
    } else if (j.contains("window")) {
        allowOnly(j, {"t", "window"});
        if (!j["window"].is_string() || j["window"].get<std::string>() != "focusLost")
            throw LineError("\"window\" must be \"focusLost\"");
        e.event = WindowEvent{true};
    } else {
        throw LineError(
            "no event: expected one of \"key\", \"pad\", \"touch\", \"stick\", \"window\"");
    }
    return e;
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& shownName) {
    InputScript script;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so that the number in an error matches the line in an
        // editor.
        ++number;
        if (line.size() > kMaxLineBytes)
            throw std::runtime_error(shownName + ":" + std::to_string(number) +
                                     ": line longer than " + std::to_string(kMaxLineBytes) +
                                     " bytes");
        // The \r makes an empty line of a file with Windows line ends count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            script.events_.push_back(parseLine(nlohmann::json::parse(line)));
        } catch (const nlohmann::json::exception&) {  // a syntax error, or a number like 1e999
            throw std::runtime_error(shownName + ":" + std::to_string(number) + ": malformed JSON");
        } catch (const LineError& e) {
            throw std::runtime_error(shownName + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    // Stable, so that a press and a release at the same time keep their order in the file. JSON
    // has no NaN, so the comparison is a valid ordering.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.t < b.t; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only when read, so it is tested
    // first. For a missing path this gives false, and the open below reports it.
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error(path + ": is a folder, not an input file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open input file");
    // Read in pieces, so that an endless source (a device, a pipe) stops at the limit.
    std::string text;
    char piece[1 << 16];
    // The last read is usually short and sets the fail state, yet its bytes count; gcount keeps
    // them. A file of 70000 bytes arrives as 65536, then 4464, then 0, which ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        // Tested after each append, so the text passes the limit by at most one piece before it
        // stops.
        if (text.size() > kMaxFileBytes)
            throw std::runtime_error(path + ": input file larger than " +
                                     std::to_string(kMaxFileBytes >> 20) + " MiB");
    }
    // End of file and the fail state are normal here; only the bad state means a real read error.
    if (in.bad()) throw std::runtime_error(path + ": cannot read input file");
    return parse(text, path);
}

// A type added to the variant compiles without a branch here and would then be dropped silently,
// so add both together.
void deliver(const ScriptedEvent& e, DeviceEventSink& sink) {
    std::visit(
        [&](const auto& ev) {
            using T = std::decay_t<decltype(ev)>;
            if constexpr (std::is_same_v<T, KeyEvent>) sink.scriptedKey(ev.key, ev.down);
            if constexpr (std::is_same_v<T, PadButtonEvent>)
                sink.scriptedPadButton(ev.button, ev.down);
            if constexpr (std::is_same_v<T, PadAxisEvent>) sink.scriptedPadAxis(ev.axis, ev.value);
            if constexpr (std::is_same_v<T, TouchEvent>)
                sink.scriptedTouch(ev.finger, ev.x, ev.y, ev.down);
            if constexpr (std::is_same_v<T, StickEvent>) sink.scriptedStick(ev.x, ev.y);
            if constexpr (std::is_same_v<T, WindowEvent>) sink.scriptedFocusLost();
        },
        e.event);
}

// Sends everything that has become due, so a long frame may release several events at once. With
// events at 0.5, 0.5 and 1.0, a call at 0.5 sends two and leaves next_ at 2. With a null sink due
// events are passed over, not kept for later.
void InputScript::deliverUntil(double realTime, DeviceEventSink* sink) {
    while (next_ < events_.size() && events_[next_].t <= realTime + kTimeEpsilon) {
        if (sink) deliver(events_[next_], *sink);
        ++next_;
    }
}

}  // namespace platform
