#include "game_runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "content_locator.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/run_settings.h"
#include "platform/render/render_system.h"
#include "platform/storage/data_folder.h"
#include "platform/text/language.h"

namespace quimby {

namespace {

bool allDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::string suf(suffix);
    return s.size() > suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

// How long a minimised window sleeps at most between looks at the quit flags.
constexpr int kIdleWaitMs = 250;

class RunError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace

GameRunner::GameRunner(const platform::RunOptions& options, const char* argv0)
    : options_(options), argv0_(argv0) {}

void GameRunner::logToDataFolder() {
    // A window's terminal is the player's, not a log: the lines go to a file (the previous
    // run's kept beside it), named once here. Headless runs keep them on standard error.
    std::string error;
    try {
        std::filesystem::path file = platform::userDataFolder() / "quimby.log";
        if (platform::setLogFile(file, error)) {
            std::fprintf(stderr, "Log: %s\n", file.string().c_str());
            return;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::fprintf(stderr, "quimby: %s; logging here instead\n", error.c_str());
}

void GameRunner::start() {
    platform::RunSettings& settings = platform::runSettings();
    settings.headless = options_.headless;
    settings.frameStep = options_.dt;
    settings.dataDir = options_.dataDir;
    if (!options_.dataDir.empty()) platform::setUserDataFolder(options_.dataDir);
    settings.language = options_.language;
    // The game picks its language from the device's, so --language stands in for the device.
    if (!options_.language.empty()) {
        std::string error;
        if (!platform::setDeviceLanguageOverride(options_.language, &error))
            throw RunError("--language: " + error);
    }
    settings.signInFails = options_.signInFails;
    if (options_.seed) settings.seed = *options_.seed;
    platform::globalRandom().seed(settings.seed);

    if (!options_.headless) logToDataFolder();

    settings.contentDir = locateContent(options_.contentDir, argv0_);
    content_ = std::make_shared<platform::Content>(settings.contentDir);
    world_ = std::make_unique<platform::World>(content_);
    platform::installSystems(*world_, settings);
    // Cameras still follow and everything else runs; only the pictures are not made.
    if (options_.noDraw)
        if (auto* render = platform::RenderSystem::find(*world_))
            render->setDrawingEachFrame(false);

    if (!options_.inputFile.empty()) input_ = platform::InputScript::load(options_.inputFile);
    if (!options_.traceFile.empty())
        trace_ = std::make_unique<platform::TraceWriter>(options_.traceFile, options_.watch);
    startScene();
}

void GameRunner::startScene() {
    // The start scene always comes first, so that what it keeps across loads exists.
    if (content_->buildTable().empty())
        throw platform::ContentError("build.json: the build table lists no scenes");
    world_->loadSceneNow(0);
    const std::string& scene = options_.scene;
    if (scene.empty()) return;
    if (allDigits(scene)) {
        world_->loadSceneNow(std::stoi(scene));
    } else if (content_->buildIndexOf(scene) >= 0) {
        world_->loadSceneNow(scene);
    } else if ((endsWith(scene, ".json") || endsWith(scene, ".tmj")) &&
               std::filesystem::is_regular_file(scene)) {
        // A file named on the command line may live anywhere; what it names stays in content.
        nlohmann::json doc = platform::Content::readJsonFile(scene, scene);
        world_->loadSceneDocument(doc, {std::filesystem::path(scene).stem().string(), -1, scene});
    } else {
        world_->loadSceneNow(scene);
    }
}

void GameRunner::afterFrame() {
    if (trace_) trace_->writeFrame(*world_);
    if (!options_.screenshotFile.empty() && !screenshotTaken_ &&
        world_->time().realTime() + 1e-9 >= options_.screenshotAt) {
        screenshotTaken_ = true;
        auto* capture = world_->system<platform::FrameCapture>();
        if (!capture) throw RunError("--screenshot: this build has no drawing module");
        std::string error;
        if (!capture->saveScreenshot(options_.screenshotFile, error))
            throw RunError("--screenshot: " + error);
    }
}

bool GameRunner::quitting() const {
    return world_->quitRequested() || platform::application().quitRequested;
}

bool GameRunner::finished(long frame) const {
    if (quitting()) return true;
    long total = options_.frameCount();
    return total > 0 && frame >= total;
}

void GameRunner::headlessLoop() {
    auto* sink = world_->system<platform::DeviceEventSink>();
    for (long frame = 0; !finished(frame); ++frame) {
        double frameEnd = static_cast<double>(frame + 1) * options_.dt;
        if (input_) input_->deliverUntil(frameEnd, sink);
        world_->step(options_.dt);
        afterFrame();
    }
}

std::chrono::steady_clock::duration GameRunner::waitWhileWindowIdle() {
    auto* window = world_->system<platform::WindowEvents>();
    if (!window || !window->windowIdle()) return {};
    // Minimised or hidden, a frame would show nothing: the game stands still and sleeps until
    // an event (the window restored, a quit) wakes it.
    auto start = std::chrono::steady_clock::now();
    while (window->windowIdle() && !quitting()) window->waitForEvents(kIdleWaitMs);
    return std::chrono::steady_clock::now() - start;
}

void GameRunner::windowLoop() {
    using Clock = std::chrono::steady_clock;
    auto* sink = world_->system<platform::DeviceEventSink>();
    auto begin = Clock::now();
    auto last = begin;
    for (long frame = 0; !finished(frame); ++frame) {
        // The time away is no one's frame: the game resumes where it stood.
        Clock::duration away = waitWhileWindowIdle();
        begin += away;
        last += away;
        if (finished(frame)) break;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        if (frame == 0 || dt <= 0) dt = 1.0 / 60.0;
        last = now;
        if (input_) input_->deliverUntil(std::chrono::duration<double>(now - begin).count(), sink);
        world_->step(std::min(dt, 0.25));
        afterFrame();
        int fps = platform::application().targetFrameRate;
        if (fps > 0) {
            auto next = now + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
    }
}

int GameRunner::run() {
    try {
        start();
        if (options_.headless) {
            headlessLoop();
        } else {
            windowLoop();
        }
        if (!options_.screenshotFile.empty() && !screenshotTaken_)
            throw RunError("--screenshot: the run ended before --at " +
                           std::to_string(options_.screenshotAt) + " s");
        return 0;
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "content error: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
}

}  // namespace quimby
