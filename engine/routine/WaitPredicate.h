#pragma once

#include <functional>
#include <type_traits>

namespace engine {

// A predicate a routine may wait on. g++ 12 destroys a lambda written inside a
// co_await expression twice, so a temporary that owns something (a captured
// string, a shared_ptr) would be freed twice: such a predicate must be named
// first. A named one, or a temporary with nothing to destroy (captures by
// reference, pointers, numbers), is safe.
template <class F>
concept WaitPredicate = std::is_convertible_v<F, std::function<bool()>> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

}  // namespace engine
