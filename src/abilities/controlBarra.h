#pragma once
// A row of marks that flash on the jump period: lit for half a second every 1.5 s.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace quimby {

class controlBarra : public platform::Component {
  public:
    std::vector<platform::Ref<platform::Entity>> puntitos;  // content: the marks

    void start() override;

  private:
    void setMarks(bool lit);
};

}  // namespace quimby
