#pragma once
// Logs every event of the input stream ("input: Vuela performed 1,0 (keyboard)"), for
// checking bindings on a device or an --input script. Put it on any entity of a scene.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

class InputLogger : public Component {
  public:
    // Actions to enable and log; empty means every action.
    std::vector<std::string> actionNames;

    void start() override;
    void onDestroy() override;
};

}  // namespace platform
