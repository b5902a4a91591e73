#pragma once
// Holds the game to a frame rate, set again every frame so that nothing else overrides it.
#include <cstdint>

#include "platform/core/component.h"

namespace quimby {

class limiteFPS : public platform::Component {
  public:
    std::int32_t limiteFps = 60;

    void update() override;
};

}  // namespace quimby
