/*
 * Setters store a value and mark its slot written; clear() drops only the marks, so old values
 * stay readable and written() must be asked first.
 */
#include "platform/animation/pose.h"

namespace platform {

void Pose::reset(std::size_t bindingCount) {
    slots_.assign(bindingCount, Slot{});
}

void Pose::clear() {
    for (Slot& s : slots_) s.written = false;
}

const std::string& Pose::sprite(std::size_t i) const {
    static const std::string none;
    return slots_[i].sprite ? *slots_[i].sprite : none;
}

void Pose::setFloat(std::size_t i, float v) {
    slots_[i].written = true;
    slots_[i].number = v;
}

void Pose::setBool(std::size_t i, bool v) {
    slots_[i].written = true;
    slots_[i].flag = v;
}

void Pose::setSprite(std::size_t i, const std::string& sprite) {
    slots_[i].written = true;
    // Keeps the address, not a copy: never pass a temporary.
    slots_[i].sprite = &sprite;
}

}  // namespace platform
