#pragma once
// The sampled values of one update: one slot per binding of the controller, written when the
// playing (or blending) states animate that property.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class Pose {
  public:
    void reset(std::size_t bindingCount);  // resizes, every slot unwritten
    void clear();                          // every slot unwritten

    std::size_t size() const { return slots_.size(); }
    bool written(std::size_t i) const { return slots_[i].written; }
    float floatValue(std::size_t i) const { return slots_[i].number; }
    bool boolValue(std::size_t i) const { return slots_[i].flag; }
    // Valid while the controller that produced the pose is alive.
    const std::string& sprite(std::size_t i) const;

    void setFloat(std::size_t i, float v);
    void setBool(std::size_t i, bool v);
    void setSprite(std::size_t i, const std::string& sprite);

  private:
    struct Slot {
        bool written = false;
        bool flag = false;
        float number = 0;
        const std::string* sprite = nullptr;
    };
    std::vector<Slot> slots_;
};

}  // namespace platform
