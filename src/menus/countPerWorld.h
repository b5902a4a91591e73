#pragma once
// A world's counts on its level list: how many of its five levels have their watermelon, their
// medal and a gem, and whether its totem is held. Written once, at start.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class countPerWorld : public platform::Component {
  public:
    // Content.
    std::int32_t numMenor = 0;  // the world's first level: 0, 5, 10, 15 or 20
    platform::Ref<platform::Text> sandias;
    platform::Ref<platform::Text> medallas;
    platform::Ref<platform::Text> timer;
    platform::Ref<platform::Text> totem;
    std::int32_t sandiasNum = 0;  // the counts start from these
    std::int32_t medallasNum = 0;
    std::int32_t timerNum = 0;

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
};

}  // namespace quimby
