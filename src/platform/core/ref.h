#pragma once
// Weak references between entities and components. A Ref reads as empty once its target has
// been destroyed (at the end of the frame in which it was destroyed), so no component ever
// holds a dangling pointer to another entity's component across frames.
#include <memory>

namespace platform {

// Shared flag that an Object clears when it is really destroyed.
using LifeToken = std::shared_ptr<bool>;

class Object {
  public:
    Object() : life_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = false; }

    const LifeToken& lifeToken() const { return life_; }
    bool alive() const { return *life_; }

  protected:
    void markDead() { *life_ = false; }

  private:
    LifeToken life_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = target->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (life_ && *life_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

  private:
    T* target_ = nullptr;
    LifeToken life_;
};

}  // namespace platform
