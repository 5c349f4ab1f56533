// Weak handles to scene objects and components. A handle reads as null as soon as what it names is
// destroyed, even though the memory itself is released later, at the end of the frame.
#pragma once

#include <memory>

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    explicit Ref(std::weak_ptr<T> target) : target_(std::move(target)) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const {
        std::shared_ptr<T> locked = target_.lock();
        if (!locked || locked->isDestroyed()) {
            return nullptr;
        }
        return locked.get();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Forgets the target.
    void reset() { target_.reset(); }

  private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
