/*
 * Gives the runtime tests a journal of hook calls, a way to step several frames, and a throwaway
 * content folder, and registers the recording components so that content can name them. Their
 * hooks write to the journal that tests read back or count.
 */
#include "core_test_support.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/core/log.h"
#include "platform/core/ref_codec.h"
#include "platform/core/registry.h"

namespace coretest {

std::vector<std::string>& journal() {
    // One journal serves the whole process, so a test clears it before relying on its contents.
    static std::vector<std::string> j;
    return j;
}

int count(const std::string& entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

void step(platform::World& world, int frames, double dt) {
    for (int i = 0; i < frames; ++i) world.step(dt);
}

ContentFolder::ContentFolder() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("quimby-content-" + std::to_string(rd()));
    std::filesystem::create_directories(root_);
}

ContentFolder::~ContentFolder() {
    // The error code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ContentFolder::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text can be read back at
    // once.
    std::ofstream(p) << text;
}

}  // namespace coretest

using coretest::EarlyRecorder;
using coretest::Recorder;

QUIMBY_COMPONENT(Recorder, t) {
    QUIMBY_FIELDS(t, label, counter, speed, offset, target, numbers);
    QUIMBY_FIELDS(t, lives).range(0, 9);
    QUIMBY_FIELDS(t, weights).range(0.f, 1.f);
    QUIMBY_OPS(t, bump);
}

QUIMBY_COMPONENT(EarlyRecorder, t) {
    t.executionOrder(-100);
    QUIMBY_FIELDS(t, label);
}
