#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace test_support {

// The panel behind a screen's or popup's Instance while it is up; null when it
// is gone or switched off.
template <class T>
T* Showing(const engine::Ref<T>& instance) {
    T* panel = instance.get();
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

}  // namespace test_support
