/*
 * Turns the command line's arguments into a RunOptions value, or into an empty optional with a
 * message in `error`. parseRunOptions goes through the arguments once, taking an option's value
 * through a small helper that moves the loop index, and checks which options go together only
 * after the loop, so their order does not matter. Numbers must fill their whole argument.
 * frameCount later turns the parsed length into a number of steps.
 */
#include "platform/automation/run_options.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

// strtod stops at the first character it cannot use, so "1.5s" leaves `end` on the s and is
// refused. The finite test refuses "nan", "inf" and overflowing values such as 1e999. `out` is
// written even on failure, so callers must look at the result first.
bool parseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Base 10 only: "0x10" stops at the x and is refused, as is "2.5" at the point.
bool parseLong(const std::string& s, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// Empty items are dropped, so "a,,b," gives a and b.
std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

long RunOptions::frameCount() const {
    // A frame count wins when both lengths are given.
    if (frames) return *frames;
    // Rounded, not cut off: 0.3 / 0.1 comes out as 2.9999999999999996, which must give 3 frames
    // and not 2. parseRunOptions keeps dt above 0, so the division holds for parsed options.
    if (seconds) return static_cast<long>(std::llround(*seconds / dt));
    return 0;
}

const char* runOptionsUsage() {
    // Kept apart from the parser's chain of comparisons, so a new option has to be added in both
    // places.
    return "usage: quimby [options]\n"
           "  --headless                 no window and no sound device; fixed frame step\n"
           "  --seconds S | --frames N   how long a headless run lasts\n"
           "  --dt SECONDS               headless frame step (default 1/60)\n"
           "  --no-draw                  headless: simulate every frame without drawing it\n"
           "  --scene NAME|INDEX|FILE    start in that scene\n"
           "  --input FILE.jsonl         timed device events\n"
           "  --trace FILE.jsonl         one JSON line per frame with the --watch values\n"
           "  --watch LIST               Type.field, tag:NAME.position, scene.name, scene.index,\n"
           "                             time.timeScale, time.game, time.real (comma-separated)\n"
           "  --screenshot FILE.png --at SECONDS\n"
           "  --data-dir DIR             per-user data folder (save file, preferences)\n"
           "  --language CODE            device language (es, fr, ja, ...)\n"
           "  --seed N                   random seed\n"
           "  --content DIR              content folder\n"
           "  --sign-in-fails            the games service refuses sign-in\n"
           "  --components [--json]      every component with its fields, types, ranges and\n"
           "                             operations, for content authors; then exit\n";
}

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    RunOptions o;
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` past the value, so that the loop does not read it as an option. The next
        // argument is taken whatever it looks like: "--scene --headless" names a scene
        // "--headless". When nothing follows, `error` is set and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-draw") {
            o.noDraw = true;
        } else if (a == "--sign-in-fails") {
            o.signInFails = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted here; parsing goes on, so a bad option after --help still gives an error.
            o.showHelp = true;
        } else if (a == "--components") {
            o.showComponents = true;
        } else if (a == "--json") {
            o.componentsAsJson = true;
        } else if (a == "--seconds") {
            double d;
            if (!value(v)) return std::nullopt;
            // The comma operator stores the message first and then returns the empty optional; the
            // other checks use the same form.
            if (!parseDouble(v, d) || d < 0)
                return error = "--seconds needs a number of seconds, not '" + v + "'", std::nullopt;
            o.seconds = d;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return std::nullopt;
            // 0 is allowed and makes frameCount return 0, the same as giving no length at all.
            if (!parseLong(v, n) || n < 0)
                return error = "--frames needs a whole number, not '" + v + "'", std::nullopt;
            o.frames = n;
        } else if (a == "--dt") {
            double d;
            if (!value(v)) return std::nullopt;
            // dt is a divisor in frameCount, so 0 has to be refused here.
            if (!parseDouble(v, d) || d <= 0 || d > 1)
                return error = "--dt needs a frame time in seconds (0 < dt <= 1), not '" + v + "'",
                       std::nullopt;
            o.dt = d;
        } else if (a == "--at") {
            double d;
            if (!value(v)) return std::nullopt;
            if (!parseDouble(v, d) || d < 0)
                return error = "--at needs a number of seconds, not '" + v + "'", std::nullopt;
            o.screenshotAt = d;
            // Needed because screenshotAt is 0 by default, which "--at 0" could not be told apart
            // from.
            atGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            // The empty test is needed: for "" strtoull stops at once, with `end` already on the
            // terminating zero.
            if (v.empty() || *end != '\0')
                return error = "--seed needs a whole number, not '" + v + "'", std::nullopt;
            o.seed = n;
        } else if (a == "--watch") {
            if (!value(v)) return std::nullopt;
            // Appends, so several --watch options add up, while for options with a single value
            // the last one wins.
            for (auto& w : splitCommas(v)) o.watch.push_back(w);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--language") {
            if (!value(o.language)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // From here on the checks need the whole command line. An empty file name counts as not given,
    // so --at with --screenshot "" is refused too.
    if (atGiven && o.screenshotFile.empty())
        return error = "--at goes with --screenshot", std::nullopt;
    if (o.noDraw && !o.headless) return error = "--no-draw goes with --headless", std::nullopt;
    if (o.noDraw && !o.screenshotFile.empty())
        return error = "--no-draw draws no frame for --screenshot to save", std::nullopt;
    // Looks at the names collected, not at the option: "--watch ," collects none and passes
    // without --trace.
    if (!o.watch.empty() && o.traceFile.empty())
        return error = "--watch goes with --trace", std::nullopt;
    return o;
}

}  // namespace platform
