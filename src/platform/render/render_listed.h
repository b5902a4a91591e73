#pragma once
// Everything the render system keeps a list of (cameras, virtual cameras, sprite and tile map
// renderers, lights, particles, trails) is on its list while it is enabled. Each such
// component derives from RenderListed<Self>, the one place that puts it on and takes it off;
// a component with more to do on enabling calls these first.
#include <cstdint>

#include "platform/core/component.h"

namespace platform {

template <class Self>
class RenderListed : public Component {
  public:
    void onEnable() override;
    void onDisable() override;

    // Raised each time it is enabled: later enablings have larger numbers (0 before the first).
    std::uint64_t listedOrder() const { return listedOrder_; }

  private:
    std::uint64_t listedOrder_ = 0;
};

}  // namespace platform
