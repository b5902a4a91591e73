#include "platform/services/achievement_toast.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {

// Sized from the screen so the notice reads the same at 640x360 and at full HD.
constexpr float kWidthShare = 0.42f;  // of the screen width
constexpr float kMinWidth = 260;
constexpr float kAspect = 0.22f;        // height / width
constexpr float kMarginShare = 0.03f;   // of the screen height, above the box
constexpr float kPaddingShare = 0.06f;  // of the box width, inside it

float smooth(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

void AchievementToast::push(std::string title, std::string description) {
    logLine("Achievement unlocked: " + title);
    enqueue(std::move(title), std::move(description));
}

void AchievementToast::pushNotice(std::string title, std::string description) {
    logLine(title + ": " + description);
    enqueue(std::move(title), std::move(description));
}

void AchievementToast::enqueue(std::string title, std::string description) {
    if (queue_.empty()) elapsed_ = 0;
    queue_.push_back({std::move(title), std::move(description)});
}

void AchievementToast::advance(double realSeconds) {
    if (queue_.empty() || !(realSeconds > 0)) return;
    elapsed_ += realSeconds;
    // A long frame may finish several notices at once; none shows for less than a frame.
    while (!queue_.empty() && elapsed_ >= kDuration) {
        elapsed_ -= kDuration;
        queue_.pop_front();
    }
    if (queue_.empty()) elapsed_ = 0;
}

float AchievementToast::slide() const {
    if (elapsed_ < kSlideIn) return smooth(static_cast<float>(elapsed_ / kSlideIn));
    if (elapsed_ < kSlideIn + kHold) return 1;
    return 1 - smooth(static_cast<float>((elapsed_ - kSlideIn - kHold) / kSlideOut));
}

std::optional<ToastFrame> AchievementToast::frame(Vec2 screenSize) const {
    if (queue_.empty() || !(screenSize.x > 0) || !(screenSize.y > 0)) return std::nullopt;
    const Notice& notice = queue_.front();
    ToastFrame f;
    f.title = notice.title;
    f.description = notice.description;
    const float s = slide();
    f.opacity = s;

    const float width = std::min(screenSize.x, std::max(kMinWidth, screenSize.x * kWidthShare));
    const float height = width * kAspect;
    const float margin = screenSize.y * kMarginShare;
    const float padding = width * kPaddingShare;
    // Hidden just above the top edge, fully in at `margin` below it.
    const float top = lerp(-height, margin, s);
    f.box = {{(screenSize.x - width) / 2, top}, {width, height}};

    f.titleSize = height * 0.28f;
    f.descriptionSize = height * 0.2f;
    f.textWidth = width - 2 * padding;
    f.titlePosition = f.box.position + Vec2{padding, height * 0.14f};
    f.descriptionPosition = f.box.position + Vec2{padding, height * 0.52f};
    return f;
}

}  // namespace platform
