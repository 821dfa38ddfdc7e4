#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

// A checked reference to a scene object: reads as absent once the object has
// been destroyed, so holders (static instances, tweens, routines, delayed
// calls) never touch freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = static_cast<const Object*>(object)->lifeToken();
    }
    Ref(T& object) : Ref(&object) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = static_cast<const Object*>(ptr_)->lifeToken();
    }

    T* get() const { return alive() ? ptr_ : nullptr; }
    bool alive() const { return ptr_ != nullptr && !token_.expired(); }
    explicit operator bool() const { return alive(); }
    // Reaching through a dead or empty reference is a bug: check with get() or bool first.
    T* operator->() const {
        HH_ASSERT(alive(), "dereferencing a dead or empty Ref");
        return get();
    }
    T& operator*() const {
        HH_ASSERT(alive(), "dereferencing a dead or empty Ref");
        return *get();
    }

    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // Downcast; absent when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Identity of the object the reference was made from (also after it died).
    const void* address() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
