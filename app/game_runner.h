#pragma once
// Drives one run of the game: content, the world and its systems, the start scene, the frame
// loop (fixed steps headless, the real clock in a window), input scripts, traces, screenshots.
#include <chrono>
#include <memory>
#include <optional>

#include "platform/automation/input_script.h"
#include "platform/automation/run_options.h"
#include "platform/automation/trace_writer.h"
#include "platform/core/world.h"

namespace quimby {

class GameRunner {
  public:
    explicit GameRunner(const platform::RunOptions& options, const char* argv0);
    // Returns the process exit code. Content and input errors end the run with a message.
    int run();

  private:
    void start();
    void logToDataFolder();
    void startScene();
    void afterFrame();
    bool quitting() const;
    bool finished(long frame) const;
    void headlessLoop();
    void windowLoop();
    std::chrono::steady_clock::duration waitWhileWindowIdle();

    platform::RunOptions options_;
    const char* argv0_;
    std::shared_ptr<platform::Content> content_;
    std::unique_ptr<platform::World> world_;
    std::optional<platform::InputScript> input_;
    std::unique_ptr<platform::TraceWriter> trace_;
    bool screenshotTaken_ = false;
};

}  // namespace quimby
