#pragma once
// A chest holding one of the three rare things and its skin. The hero opens it by touch, or,
// for a chest set disparable, a shot of the robot. The find is saved at once and the result
// screen announces the skin when the level ends. A chest already found stands open.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Animator;
class AudioSource;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;
class resultMenu;

class cofreDesbloquea : public platform::Component {
  public:
    static constexpr const char* kVe = "ve";   // the open chest's animation trigger
    static constexpr double kLateStart = 2.0;  // the finds again, for a manager made late

    // Content.
    std::int32_t queDesbloqueo = 0;  // the rare thing: an index into cosasRaras
    bool disparable = false;         // opened by a shot rather than by the hero's touch

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::AudioSource> audio;
    platform::Ref<resultMenu> resultado;

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;

    void lateStart();

  private:
    void findAndShow();
    bool held() const;
    void open();
    void reportAchievement();
};

}  // namespace quimby
