#pragma once
// Small components and helpers shared by the runtime tests.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace coretest {

// Every hook appends "<name>:<hook>" to this journal.
std::vector<std::string>& journal();

class Recorder : public platform::Component {
  public:
    std::string label = "r";
    int counter = 0;
    float speed = 1;
    platform::Vec2 offset;
    platform::Ref<platform::Entity> target;
    std::vector<int> numbers;
    int lives = 3;               // 0 to 9 in content
    std::vector<float> weights;  // each 0 to 1 in content
    void awake() override { journal().push_back(label + ":awake"); }
    void onEnable() override { journal().push_back(label + ":enable"); }
    void start() override { journal().push_back(label + ":start"); }
    void update() override { journal().push_back(label + ":update"); }
    void fixedUpdate() override { journal().push_back(label + ":fixed"); }
    void lateUpdate() override { journal().push_back(label + ":late"); }
    void onDisable() override { journal().push_back(label + ":disable"); }
    void onDestroy() override { journal().push_back(label + ":destroy"); }
    void bump() { ++counter; }
};

// Runs before Recorder in every hook.
class EarlyRecorder : public Recorder {};

// A temporary content folder with files written by the test.
class ContentFolder {
  public:
    ContentFolder();
    ~ContentFolder();
    void write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& path() const { return root_; }
    std::shared_ptr<platform::Content> content() const {
        return std::make_shared<platform::Content>(root_);
    }

  private:
    std::filesystem::path root_;
};

int count(const std::string& entry);
void step(platform::World& world, int frames, double dt = 1.0 / 60.0);

}  // namespace coretest
