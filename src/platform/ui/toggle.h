#pragma once
// An on/off switch: a click or Submit flips isOn; every change of isOn (also one written
// straight into the field by code or an animation) runs onValueChanged with the new bool.
// The graphic entity (a check mark) is shown exactly while it is on.
#include <vector>

#include "platform/ui/selectable.h"

namespace platform {

class Toggle : public Selectable {
  public:
    bool isOn = true;
    Ref<Entity> graphic;
    std::vector<UiCall> onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    void toggle() { setIsOn(!isOn); }

    void submit() override;
    void pointerClick(const PointerEvent&) override;

    void awake() override;
    void update() override;
    void lateUpdate() override;

  private:
    void notifyIfChanged();
    bool notified_ = true;
};

}  // namespace platform
