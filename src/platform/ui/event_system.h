#pragma once
// The selected-widget system of a scene (one per scene; the first enabled one is current).
// It keeps the selected widget, starts with firstSelected, moves the selection with the
// Navigate action (a first step at once, then repeats after repeatDelay every repeatInterval
// while held), clicks the selected widget on Submit and runs onCancel on Cancel. It also sends
// the pointers (mouse and fingers) to the widgets under them: hover, press, drag, release and
// click. Navigation skips hidden, disabled and non-interactable widgets. Runs on the real
// clock, as menus show while the game clock stands still.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_call.h"

namespace platform {

class EventSystem : public Component {
  public:
    Ref<Entity> firstSelected;
    std::string navigateAction = "Navigate";  // vector action of the input system
    std::string submitAction = "Submit";
    std::string cancelAction = "Cancel";
    std::vector<UiCall> onCancel;
    float moveDeadZone = 0.5f;         // Navigate must pass this on an axis to move
    float repeatDelay = 0.5f;          // seconds of real time before a held direction repeats
    float repeatInterval = 0.1f;       // seconds between repeats
    bool sendNavigationEvents = true;  // false: keyboard and gamepad do nothing here

    // The current event system of the world (the first enabled one), or null.
    static EventSystem* current(World& world);

    Entity* selected() const { return selected_.get(); }
    Entity* currentSelectedGameObject() const { return selected(); }
    Entity* firstSelectedGameObject() const { return firstSelected.get(); }
    // Selects an entity (null clears the selection). The widget's onSelect runs when the
    // selection changes to it.
    void setSelected(Entity* entity);
    void setSelectedGameObject(Entity* entity) { setSelected(entity); }
    void clearSelection() { setSelected(nullptr); }
    // The selected entity's selectable widget when it can take input, else null.
    Selectable* selectedWidget() const;

    // One navigation step: the selected widget uses it (a slider) or the selection moves to
    // its neighbour in that direction. Without a usable selection, firstSelected (or the
    // first usable widget) gets selected. True when something changed.
    bool navigate(MoveDirection direction);
    // Submit on the selected widget, Cancel runs onCancel.
    void submit();
    void cancel();

    // The widget navigation from `from` in a direction reaches: explicit neighbours (going on
    // past unusable ones in the same direction), or the nearest usable widget in that
    // direction. Null when there is none.
    Selectable* findNeighbour(const Selectable& from, MoveDirection direction) const;

    // Is a pointer over a widget that catches pointers?
    bool pointerOverWidget() const { return pointerOverWidget_; }
    // The component of the topmost pointer handler at a screen point (pixels, y down).
    Component* handlerAt(Vec2 pixels) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

  private:
    struct Pointer {
        int id = 0;
        bool down = false;
        Vec2 pixels;
        Vec2 pressPixels;
        Ref<Component> hovered;  // the handler components, empty once destroyed
        Ref<Component> pressed;
    };
    void readNavigation();
    void readPointers();
    void pointerMoved(Pointer& p, Vec2 pixels, bool down, bool pressedNow, bool releasedNow);
    void releaseAll();
    PointerEvent eventFor(const Pointer& p, const Component& handler) const;

    Ref<Entity> selected_;
    std::vector<Pointer> pointers_;
    bool pointerOverWidget_ = false;
    int heldDirection_ = -1;
    double nextRepeat_ = 0;
};

}  // namespace platform
