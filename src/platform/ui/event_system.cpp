/*
 * Turns input into widget events and keeps the current selection. Each update reads the pointers
 * first and then the navigation actions. A pointer is hit-tested through the canvases from the top
 * down, and pointerMoved compares the handler found with the remembered hover and press to decide
 * which events to send. Navigation moves selected_ between widgets and repeats while a direction
 * is held. The pointer entries, the held direction and the next repeat time carry over between
 * frames, and onDisable ends them through releaseAll.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/frame_order.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_check.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace platform {

QUIMBY_COMPONENT(EventSystem, t) {
    QUIMBY_FIELDS(t, firstSelected, navigateAction, submitAction, cancelAction, onCancel,
                  moveDeadZone, repeatDelay, repeatInterval, sendNavigationEvents);
    QUIMBY_OPS(t, clearSelection, submit, cancel);
    // Before the widgets, so a click seen this frame reaches them in the same frame.
    t.executionOrder(frame_order::kEventSystem);
}

namespace {

// Screen pixels with y up, so that "up" is +y as in the navigation directions.
Vec2 centreOf(const Selectable& s) {
    SDL_FRect r = screenRectOf(s.entity());
    // Negating y turns the screen's y down into y up.
    return {r.x + r.w * 0.5f, -(r.y + r.h * 0.5f)};
}

Vec2 directionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        default:
            return {0, -1};
    }
}

Selectable* selectableOf(Entity* e) {
    return e ? e->getComponent<Selectable>() : nullptr;
}

const Ref<Entity>& explicitNeighbour(const Selectable& s, MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return s.selectOnLeft;
        case MoveDirection::Right:
            return s.selectOnRight;
        case MoveDirection::Up:
            return s.selectOnUp;
        default:
            return s.selectOnDown;
    }
}

// The first enabled pointer handler on an entity or its parents, up to its canvas.
Component* handlerOn(Entity* e) {
    for (; e; e = e->parent()) {
        // An inactive entity on the way up ends the search instead of passing the event to a
        // parent.
        if (!e->activeInHierarchy()) return nullptr;
        for (const auto& c : e->components())
            if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    }
    return nullptr;
}

// Events are sent through this cast without a null check, which holds because handlerOn returns
// only components that pass the same cast.
PointerHandler* handler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Hits come from an enabled image or text that is a raycast target. A widget with neither can
// still receive events through a child, since handlerOn climbs to the parents.
bool catchesPointer(const Entity& e) {
    if (Image* i = e.getComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (Text* t = e.getComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    return false;
}

// The last (topmost) entity of a tree that catches the pointer at a canvas point.
void hitTree(const UiLayout& layout, Entity& e, Vec2 point, Entity*& hit) {
    // activeSelf is enough, because the walk comes down from the canvas and has already stopped at
    // an inactive parent.
    if (!e.activeSelf()) return;
    // A later match overwrites an earlier one, so children win over their parent and later
    // siblings over earlier ones. The children are visited even when the point misses this box, as
    // they may extend beyond it.
    if (catchesPointer(e) && layout.canvasBox().contains(point)) hit = &e;
    for (Entity* child : e.children()) hitTree(childLayout(layout, *child), *child, point, hit);
}

}  // namespace

EventSystem* EventSystem::current(World& world) {
    // Asked by every selectable every frame: the widget service's list, not a scene search.
    UiSystem* ui = world.system<UiSystem>();
    if (!ui) return nullptr;
    for (EventSystem* es : ui->eventSystems())
        if (es->isActiveAndEnabled()) return es;
    return nullptr;
}

void EventSystem::awake() {
    if (!(std::isfinite(moveDeadZone) && moveDeadZone > 0 && moveDeadZone < 1))
        failField(*this, "moveDeadZone", "must be above 0 and below 1");
    if (!(std::isfinite(repeatDelay) && repeatDelay >= 0))
        failField(*this, "repeatDelay", "must be 0 or more seconds");
    if (!(std::isfinite(repeatInterval) && repeatInterval > 0))
        failField(*this, "repeatInterval", "must be above 0 seconds");
}

void EventSystem::onEnable() {
    UiSystem::of(world()).add(this);
    // Without an input system no key or pointer reaches the widgets; calls still work.
    if (InputSystem* input = InputSystem::find(world()))
        for (const std::string* name : {&navigateAction, &submitAction, &cancelAction})
            if (!name->empty()) input->action(*name).enable();
}

void EventSystem::onDisable() {
    // Done first, because update no longer runs afterwards and widgets would be left pressed or
    // hovered.
    releaseAll();
    // A destroyed event system (the scene it belonged to was left) must not stay in the list.
    if (UiSystem* ui = world().system<UiSystem>()) ui->remove(this);
}

void EventSystem::start() {
    // A selection made before start is kept.
    if (!selected_ && firstSelected) setSelected(firstSelected.get());
}

// Null clears the selection. Selecting the same entity again does nothing, so selected() runs only
// on a change, and selected_ is already set when it does.
void EventSystem::setSelected(Entity* entity) {
    if (selected_.get() == entity) return;
    selected_ = entity;
    if (Selectable* s = selectableOf(entity)) s->selected();
}

// A selected widget that can no longer be navigated counts as none here, but selected_ keeps it,
// so it is found again once it is navigable.
Selectable* EventSystem::selectedWidget() const {
    Selectable* s = selectableOf(selected_.get());
    return s && s->navigable() ? s : nullptr;
}

Selectable* EventSystem::findNeighbour(const Selectable& from, MoveDirection d) const {
    if (from.navigation == NavigationMode::None) return nullptr;
    if (from.navigation == NavigationMode::Explicit) {
        // Past a hidden or disabled neighbour to the next one in the same direction.
        std::set<const Selectable*> seen{&from};
        const Selectable* at = &from;
        while (true) {
            Selectable* next = selectableOf(explicitNeighbour(*at, d).get());
            // The set stops a ring of hidden neighbours, such as A to B to C and back to A, from
            // looping forever.
            if (!next || !seen.insert(next).second) return nullptr;
            if (next->navigable()) return next;
            // The search goes on from the hidden neighbour by that widget's own mode, and from its
            // position if the mode is automatic.
            if (next->navigation != NavigationMode::Explicit) return findNeighbour(*next, d);
            at = next;
        }
    }
    UiSystem* ui = world().system<UiSystem>();
    if (!ui) return nullptr;
    Vec2 dir = directionVector(d);
    Vec2 origin = centreOf(from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : ui->selectables()) {
        if (s == &from || !s->navigable() || s->navigation == NavigationMode::None) continue;
        Vec2 to = centreOf(*s) - origin;
        float along = to.dot(dir);
        // Leaves out widgets behind or level with the origin, and also one with the same centre,
        // for which the division below would be 0 by 0.
        if (along <= 0) continue;
        // Nearer and straighter ahead scores higher.
        float score = along / to.dot(to);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// Returns true when the selection was set or the widget used the direction itself. With nothing
// selected, the direction just picks a starting widget: firstSelected if it is navigable, else the
// first one in the list that takes part in navigation.
bool EventSystem::navigate(MoveDirection d) {
    Selectable* current = selectedWidget();
    if (!current) {
        Selectable* first = selectableOf(firstSelected.get());
        if (!first || !first->navigable()) {
            first = nullptr;
            if (UiSystem* ui = world().system<UiSystem>())
                for (Selectable* s : ui->selectables())
                    if (s->navigable() && s->navigation != NavigationMode::None) {
                        first = s;
                        break;
                    }
        }
        if (!first) return false;
        setSelected(&first->entity());
        return true;
    }
    // The widget is asked first; if it takes the direction, the selection stays where it is.
    if (current->move(d)) return true;
    Selectable* next = findNeighbour(*current, d);
    if (!next) return false;
    setSelected(&next->entity());
    return true;
}

void EventSystem::submit() {
    if (Selectable* s = selectedWidget()) s->submit();
}

void EventSystem::cancel() {
    invokeCalls(onCancel, {}, *this, "onCancel");
}

void EventSystem::update() {
    if (!InputSystem::find(world())) return;
    // Pointers go first, so a selection changed by a pointer handler is the one that navigation
    // and submit act on.
    readPointers();
    if (sendNavigationEvents) readNavigation();
}

void EventSystem::readNavigation() {
    InputSystem& input = InputSystem::of(world());
    if (!navigateAction.empty()) {
        Vec2 v = input.action(navigateAction).readVec2();
        // -1 stands for no direction. The larger axis wins, and an exact diagonal such as (0.7,
        // 0.7) counts as vertical.
        int dir = -1;
        if (std::fabs(v.x) >= moveDeadZone || std::fabs(v.y) >= moveDeadZone) {
            if (std::fabs(v.x) > std::fabs(v.y))
                dir = static_cast<int>(v.x > 0 ? MoveDirection::Right : MoveDirection::Left);
            else
                dir = static_cast<int>(v.y > 0 ? MoveDirection::Up : MoveDirection::Down);
        }
        double now = world().time().realTime();
        // A new direction acts at once and then waits for repeatDelay; holding it repeats at
        // repeatInterval. With 0.5 and 0.1, a press at 2.0 moves at 2.0, 2.5 and 2.6, as near as
        // the frames allow. Letting go stores -1, so the next press acts at once again.
        if (dir != heldDirection_) {
            heldDirection_ = dir;
            if (dir >= 0) {
                navigate(static_cast<MoveDirection>(dir));
                nextRepeat_ = now + repeatDelay;
            }
        } else if (dir >= 0 && now >= nextRepeat_) {
            navigate(static_cast<MoveDirection>(dir));
            // Counted from now and not from the missed time, so a long frame gives one move and
            // not a burst.
            nextRepeat_ = now + repeatInterval;
        }
    }
    // Read after the direction, so when both arrive in one frame the newly selected widget gets
    // the submit.
    if (!submitAction.empty() && input.action(submitAction).wasPressedThisFrame()) submit();
    if (!cancelAction.empty() && input.action(cancelAction).wasPressedThisFrame()) cancel();
}

Component* EventSystem::handlerAt(Vec2 pixels) const {
    UiSystem* ui = world().system<UiSystem>();
    if (!ui) return nullptr;
    std::vector<Canvas*> canvases = ui->canvasesInDrawOrder();
    // Goes through the draw order backwards to ask the topmost canvas first. A canvas without a
    // hit lets the pointer through to the next one below.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.isActiveAndEnabled()) continue;
        Entity* hit = nullptr;
        hitTree(rootLayout(canvas), canvas.entity(), canvas.fromScreen(pixels), hit);
        if (hit) return handlerOn(hit);  // the topmost widget takes it, handler or not
    }
    return nullptr;
}

// canvasPosition is in the units of the target's own canvas, so an event must be built for the
// component that receives it. Callers set `inside` themselves where it matters.
PointerEvent EventSystem::eventFor(const Pointer& p, const Component& target) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.pixels = p.pixels;
    e.pressPixels = p.pressPixels;
    Canvas* canvas = Canvas::of(target.entity());
    e.canvasPosition = canvas ? canvas->fromScreen(p.pixels) : p.pixels;
    return e;
}

// Runs one step of a pointer: hover, then press or drag, then release. The order lets a widget see
// pointerEnter before pointerDown, and the release is judged by the handler that is under the
// pointer now.
void EventSystem::pointerMoved(Pointer& p, Vec2 pixels, bool down, bool pressedNow,
                               bool releasedNow) {
    p.pixels = pixels;
    Component* over = handlerAt(pixels);
    if (over) pointerOverWidget_ = true;
    // Hover.
    if (p.hovered.get() != over) {
        // The ref can be empty, when the pointer was over nothing, and then there is nobody to
        // send the exit to.
        if (Component* old = p.hovered.get()) {
            PointerEvent e = eventFor(p, *old);
            e.inside = false;
            handler(old)->pointerExit(e);
        }
        p.hovered = over;
        if (over) handler(over)->pointerEnter(eventFor(p, *over));
    }
    // Press: the handler under the pointer takes it; drags and the release go to it.
    if (pressedNow) {
        // Stored before the event is built, since eventFor copies it into pointerDown's event.
        p.pressPixels = pixels;
        // Stored even when null: a press that began on nothing gives no drags or click to a widget
        // it later slides over.
        p.pressed = over;
        if (over) handler(over)->pointerDown(eventFor(p, *over));
    } else if (down) {
        // Sent on each frame the press is held, even if the pointer did not move, but not on the
        // frame of the press itself.
        if (Component* taken = p.pressed.get()) {
            PointerEvent e = eventFor(p, *taken);
            e.inside = taken == over;
            handler(taken)->pointerDrag(e);
        }
    }
    p.down = down;
    if (releasedNow) {
        if (Component* taken = p.pressed.get()) {
            PointerEvent e = eventFor(p, *taken);
            e.inside = taken == over;
            handler(taken)->pointerUp(e);
            // A click needs the release to be over the pressed handler. The ref is read again
            // because pointerUp may run code that empties it.
            if (e.inside && p.pressed.get()) handler(taken)->pointerClick(e);
        }
        p.pressed.reset();
    }
}

void EventSystem::readPointers() {
    InputSystem& input = InputSystem::of(world());
    // Cleared for the new frame; pointerMoved sets it again if some pointer is over a handler.
    pointerOverWidget_ = false;
    std::vector<PointerState> states = input.pointers();
    bool mouseListed = std::any_of(states.begin(), states.end(),
                                   [](const PointerState& s) { return s.finger == kMouseFinger; });
    PointerState primary = input.pointer();
    if (!mouseListed && primary.finger == kMouseFinger) states.push_back(primary);  // hover
    for (const PointerState& s : states) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.id == s.finger; });
        if (it == pointers_.end()) {
            pointers_.push_back({});
            // push_back may move the entries, so the iterator is taken anew.
            it = std::prev(pointers_.end());
            it->id = s.finger;
        }
        if (s.pressedThisFrame && s.releasedThisFrame && !it->down) {
            // Down and up between two frames: a tap.
            pointerMoved(*it, s.position, true, true, false);
            pointerMoved(*it, s.position, false, false, true);
        } else {
            // A release counts only if the pointer was down here before, and a press only if it
            // was not, so a widget does not get a second pointerDown for one press.
            bool releasedNow = s.releasedThisFrame && it->down;
            pointerMoved(*it, s.position, s.down, s.pressedThisFrame && !it->down, releasedNow);
        }
    }
    // Fingers that are gone: take their hover and press away.
    for (Pointer& p : pointers_) {
        bool present = std::any_of(states.begin(), states.end(),
                                   [&](const PointerState& s) { return s.finger == p.id; });
        // The mouse entry is kept while it is absent, so its hover is remembered.
        if (present || p.id == kMouseFinger) continue;
        // Released at its last known position, so a finger lifted over the widget it pressed still
        // clicks it.
        if (p.down) pointerMoved(p, p.pixels, false, false, true);
        if (Component* h = p.hovered.get()) {
            PointerEvent e = eventFor(p, *h);
            e.inside = false;
            handler(h)->pointerExit(e);
        }
        p.hovered.reset();
    }
    // Removed after the loop, so that no entry moves while the loop is going through them.
    std::erase_if(pointers_, [&](const Pointer& p) {
        return p.id != kMouseFinger && !p.down && !p.hovered && !p.pressed;
    });
}

// Ends every press and hover with `inside` false and sends no pointerClick, so disabling cannot
// trigger a widget's click.
void EventSystem::releaseAll() {
    for (Pointer& p : pointers_) {
        if (Component* taken = p.pressed.get()) {
            PointerEvent e = eventFor(p, *taken);
            e.inside = false;
            handler(taken)->pointerUp(e);
        }
        if (Component* h = p.hovered.get()) {
            PointerEvent e = eventFor(p, *h);
            e.inside = false;
            handler(h)->pointerExit(e);
        }
    }
    pointers_.clear();
    // A direction still held when the event system is enabled again then counts as new.
    heldDirection_ = -1;
}

}  // namespace platform
