#pragma once
// A collider's setting (size, offset, isTrigger, friction...): it reads as the value it holds,
// and assigning it counts a write. The physics system compares its colliders with the shapes
// it built only after such a write, rather than every collider before every step.
//
// Assign whole values (`box->size = {2, 1}`): a member written on its own (`size.x = 2`) is
// not counted.
#include <cstdint>
#include <type_traits>

namespace platform {

// Writes of collider settings so far, in every world. A world's physics looks at all its
// colliders once when this has moved since its last look.
inline std::uint64_t colliderSettingWrites = 0;

template <class T, bool Structured = std::is_class_v<T>>
class ColliderSetting;

// Numbers and flags.
template <class T>
class ColliderSetting<T, false> {
  public:
    ColliderSetting(T value = T{}) : value_(value) {}
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }
    ColliderSetting& operator=(T value) {
        value_ = value;
        ++colliderSettingWrites;
        return *this;
    }
    operator T() const { return value_; }
    T get() const { return value_; }

  private:
    T value_;
};

// Structured values (points, polygons): their members read as usual.
template <class T>
class ColliderSetting<T, true> : public T {
  public:
    ColliderSetting() = default;
    ColliderSetting(const T& value) : T(value) {}
    ColliderSetting(const ColliderSetting&) = default;
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.get(); }
    ColliderSetting& operator=(const T& value) {
        T::operator=(value);
        ++colliderSettingWrites;
        return *this;
    }
    const T& get() const { return *this; }
};

}  // namespace platform
