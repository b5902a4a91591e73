#pragma once
// Moves on from the start scene once its persistent objects exist: the main menu (build index
// 1) loads at the end of the first frame.
#include <cstdint>

#include "platform/core/component.h"

namespace quimby {

class StartLoader : public platform::Component {
  public:
    std::int32_t buildIndex = 1;  // content: the scene that follows the start scene

    void start() override;
};

}  // namespace quimby
