/*
 * Keeps the listeners of input events, calls them in the order they were added, and gives phases
 * and devices their names for messages. Removing a listener only empties its entry; compact later
 * erases emptied entries and those of dead owners. depth_ counts the notify calls in progress,
 * nested ones included, and compact waits until it is 0, so indexes hold while listeners change
 * the list.
 */
#include "platform/input/input_listeners.h"

#include <algorithm>

namespace platform {

const char* phaseName(InputPhase phase) {
    switch (phase) {
        case InputPhase::Started:
            return "started";
        case InputPhase::Performed:
            return "performed";
        case InputPhase::Canceled:
            return "canceled";
    }
    return "?";
}

const char* deviceName(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return "keyboard";
        case InputDevice::Gamepad:
            return "gamepad";
        case InputDevice::Touchscreen:
            return "touchscreen";
        case InputDevice::OnScreenStick:
            return "on-screen stick";
        case InputDevice::None:
            return "none";
    }
    return "?";
}

ListenerId ListenerList::add(const Object& owner, InputListener listener) {
    // Ids count up from 1 and are not reused within a list.
    entries_.push_back({++nextId_, &owner, owner.lifeToken(), std::move(listener)});
    return nextId_;
}

void ListenerList::remove(ListenerId id) {
    for (auto& e : entries_)
        if (e.id == id) e.listener = nullptr;
    compact();
}

void ListenerList::removeOwner(const Object& owner) {
    // Only addresses are compared; the life token, not this pointer, tells whether the owner still
    // exists.
    for (auto& e : entries_)
        if (e.owner == &owner) e.listener = nullptr;
    compact();
}

void ListenerList::notify(const InputEvent& event) {
    ++depth_;
    // Entries added during the calls wait for the next event.
    const std::size_t count = entries_.size();
    // Goes by index because a listener may add entries, which can reallocate the vector and
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].listener || !*entries_[i].life) continue;
        // A copy, because the listener may change the list (and so move this entry).
        InputListener call = entries_[i].listener;
        call(event);
    }
    --depth_;
    compact();
}

std::size_t ListenerList::size() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.listener && *e.life; }));
}

void ListenerList::compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.listener || !*e.life; });
}

}  // namespace platform
