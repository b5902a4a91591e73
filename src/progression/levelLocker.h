#pragma once
// A level button of the main menu opens once the level before it is finished (its watermelon
// is held), or from the start when the content says so. A closed button keeps its name in
// black, hides its number and shows the padlock. Decided once, at start.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class levelLocker : public platform::Component {
  public:
    // Content.
    platform::Ref<platform::Button> thisLevelButton;
    platform::Ref<platform::Text> levelNumTMP;
    platform::Ref<platform::Text> levelNameTMP;
    std::int32_t numNivelAnterior = 0;  // the level whose watermelon opens this button
    bool initialActivation = false;     // open from the start
    platform::Ref<platform::Entity> _lock;

    // State.
    platform::Ref<gameMANAGEMENT> gameManagement;

    void start() override;
};

}  // namespace quimby
