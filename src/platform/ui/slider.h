#pragma once
// A value between minValue and maxValue set by dragging the pointer along the slider's rect
// or, while it is selected, by the navigation moves along its direction (a tenth of the range
// per step, or 1 with whole numbers). Every change of the value (also one written straight
// into the field) runs onValueChanged with the new float. The fill rect's anchors follow the
// value from the start side, and the handle rect's anchors sit at the value.
#include <vector>

#include "platform/ui/selectable.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::pair<const char*, SliderDirection> entries[] = {
        {"leftToRight", SliderDirection::LeftToRight},
        {"rightToLeft", SliderDirection::RightToLeft},
        {"bottomToTop", SliderDirection::BottomToTop},
        {"topToBottom", SliderDirection::TopToBottom}};
};

class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<Entity> fillRect;
    Ref<Entity> handleRect;
    std::vector<UiCall> onValueChanged;

    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // The change of one navigation step.
    float stepSize() const;
    bool horizontal() const;

    bool move(MoveDirection d) override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;

    void awake() override;
    void update() override;
    void lateUpdate() override;

  private:
    float clampValue(float v) const;
    void notifyIfChanged();
    void valueFromPointer(const PointerEvent& e);
    void placeRects();
    float notified_ = 0;
};

}  // namespace platform
