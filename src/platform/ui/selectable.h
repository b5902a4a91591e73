#pragma once
// The base of the widgets that can be selected and navigated to (Button, Toggle, Slider):
// interactable, a target image tinted by state (normal, highlighted under the pointer,
// pressed, selected, disabled; fading over fadeDuration of real time), navigation to its
// neighbours (automatic: the nearest usable widget in that direction; explicit: the
// selectOn refs, skipping hidden or disabled ones) and calls made when it gets selected.
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec_fwd.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_call.h"

namespace platform {

enum class NavigationMode { None, Automatic, Explicit };
enum class MoveDirection { Left, Up, Right, Down };

template <>
struct EnumNames<NavigationMode> {
    static constexpr std::pair<const char*, NavigationMode> entries[] = {
        {"none", NavigationMode::None},
        {"automatic", NavigationMode::Automatic},
        {"explicit", NavigationMode::Explicit}};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Ref<Image> targetImage;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<Entity> selectOnUp;
    Ref<Entity> selectOnDown;
    Ref<Entity> selectOnLeft;
    Ref<Entity> selectOnRight;
    std::vector<UiCall> onSelect;

    // Interactable, enabled, on an active entity of an enabled canvas.
    bool isInteractable() const;
    // Can be selected by navigation: interactable and visible.
    bool navigable() const { return isInteractable(); }
    bool isSelected() const;
    bool isHovered() const { return hovers_ > 0; }
    bool isPressed() const { return presses_ > 0; }
    SelectionState state() const;

    // Makes this the selected widget of the event system.
    void select();
    // Submit on the selected widget (buttons click, toggles flip).
    virtual void submit() {}
    // A navigation move while selected; true when the widget used it itself (a slider's
    // value), false to move the selection.
    virtual bool move(MoveDirection) { return false; }
    // Called by the event system when this widget becomes the selected one.
    virtual void selected();

    void pointerEnter(const PointerEvent&) override;
    void pointerExit(const PointerEvent&) override;
    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override;
    void pointerCancel() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    // The target image's tint for a state.
    Color colorFor(SelectionState s) const;

  private:
    void applyTint(bool instant);
    int hovers_ = 0;
    int presses_ = 0;
    bool tinted_ = false;
    Color tint_;
    Color fadeFrom_;
    Color fadeTo_;
    float fadeElapsed_ = 0;
};

}  // namespace platform
