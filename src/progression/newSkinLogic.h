#pragma once
// The "New!" marker on the Skins button: shown, and wobbling, while a skin announced by a
// result screen has not been looked at in the wardrobe.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}  // namespace platform

namespace quimby {

class gameMANAGEMENT;

class newSkinLogic : public platform::Component {
  public:
    platform::Ref<gameMANAGEMENT> gameManagement;
    platform::Ref<platform::Text> texto;       // on this entity
    platform::Ref<platform::Component> meneo;  // the wavy-text effect on this entity, if any

    void awake() override;
    void update() override;

  private:
    void show();
};

}  // namespace quimby
