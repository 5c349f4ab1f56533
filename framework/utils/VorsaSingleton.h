// The plain singleton: Instance() makes a T with its default constructor on first use. Destroy()
// forgets the instance; whoever still holds it keeps it, and the next Instance() makes a new one.
#pragma once

#include <memory>

namespace Vorsa::Framework::Utils {

template <class T>
class VorsaSingleton {
  public:
    // The instance, or none.
    static inline std::shared_ptr<T> instance;

    VorsaSingleton() = default;

    // The instance, made on first use.
    static std::shared_ptr<T> Instance() {
        if (!instance) {
            instance = std::make_shared<T>();
        }
        return instance;
    }
    // Forgets the instance.
    void Destroy() { instance.reset(); }
};

}  // namespace Vorsa::Framework::Utils
