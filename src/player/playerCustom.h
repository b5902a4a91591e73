#pragma once
// Dresses the hero in the animation set of the chosen character (skin) at each attempt.
#include <vector>

#include "platform/animation/animation_set.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
}

namespace quimby {

class gameMANAGEMENT;

class playerCustom : public platform::Component {
  public:
    static constexpr int kRobotSet = 21;
    static constexpr int kRobotGliderSet = 22;

    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Animator> anim;  // taken at creation
    // content: 0..20 the characters by number, 21 the robot form, 22 the robot glider
    std::vector<platform::AnimationSet> controllers;

    void awake() override;
};

}  // namespace quimby
