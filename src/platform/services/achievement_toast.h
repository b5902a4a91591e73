#pragma once
// The short notice a games service shows when an achievement is completed: title and
// description in a box that slides in at the top of the screen, stays a moment and slides
// out again. The platform shows its own few notices to the player the same way. This is its
// state (queue, timing, layout); drawing reads frame().
//
// It runs on the real clock: most achievements are won on the result screen, where the game
// clock stands still.
#include <deque>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace platform {

struct ToastBox {
    Vec2 position;  // top-left, pixels, y down
    Vec2 size;
};

// What to draw this frame.
struct ToastFrame {
    std::string title;
    std::string description;
    float opacity = 0;  // 0..1, fades with the slide
    ToastBox box;
    Vec2 titlePosition;  // top-left of each text, inside the box
    Vec2 descriptionPosition;
    float titleSize = 0;  // points
    float descriptionSize = 0;
    float textWidth = 0;  // wrap width of both texts
};

class AchievementToast {
  public:
    static constexpr double kSlideIn = 0.3;
    static constexpr double kHold = 2.0;
    static constexpr double kSlideOut = 0.4;
    static constexpr double kDuration = kSlideIn + kHold + kSlideOut;

    // Queues a notice and logs "Achievement unlocked: TITLE" once. Notices show one after
    // the other, in the order they came.
    void push(std::string title, std::string description);
    // Queues a notice of the platform's own in the same box ("Saving is off"), logged once
    // as "TITLE: DESCRIPTION".
    void pushNotice(std::string title, std::string description);
    // Moves the showing notice on by `realSeconds`; a finished one gives way to the next.
    void advance(double realSeconds);

    bool showing() const { return !queue_.empty(); }
    std::size_t queued() const { return queue_.size(); }
    // The showing notice laid out on a screen of `screenSize` pixels; nothing when idle.
    std::optional<ToastFrame> frame(Vec2 screenSize) const;

  private:
    struct Notice {
        std::string title;
        std::string description;
    };
    void enqueue(std::string title, std::string description);
    // 0 hidden above the screen, 1 fully in.
    float slide() const;

    std::deque<Notice> queue_;
    double elapsed_ = 0;  // of the front notice
};

}  // namespace platform
