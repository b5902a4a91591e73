#pragma once
// A level whose music is track 21 of the manager's list from its start; the music stops each
// time the hero reaches this area.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Collider;
}

namespace quimby {

class gameMANAGEMENT;

class indus5Logic : public platform::Component {
  public:
    static constexpr int kMusicClip = 21;

    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace quimby
