#pragma once
#include <string>

namespace platform {

// The active scene: its name, its build index (-1 when loaded from a file outside the build
// table) and the content file it came from.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::string file;
};

// A scene load in the background. The scene is read at once; while activation is held back
// its progress stays at 0.9, and it becomes active at the end of the first frame in which
// allowSceneActivation is true.
class SceneLoadOperation {
  public:
    bool allowSceneActivation = true;
    float progress() const { return done_ ? 1.0f : (ready_ ? 0.9f : 0.0f); }
    bool isDone() const { return done_; }

  private:
    friend class World;
    bool ready_ = false;
    bool done_ = false;
};

}  // namespace platform
