#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace engine {

// What makes two relay listeners "the same listener": a free function by its
// pointer, a member function by (object, member pointer), and anything else
// (lambdas) by an explicit (key, slot) pair chosen by the caller.
class RelayListenerId {
public:
    template <class Fn>
    requires std::is_function_v<Fn>
    static RelayListenerId Function(Fn* function) {
        RelayListenerId id(Kind::Function, nullptr, 0);
        id.StorePointer(function);
        return id;
    }

    template <class Method>
    requires std::is_member_function_pointer_v<Method>
    static RelayListenerId Member(const void* object, Method method) {
        RelayListenerId id(Kind::Member, object, 0);
        id.StorePointer(method);
        return id;
    }

    static RelayListenerId Keyed(const void* key, int slot) { return RelayListenerId(Kind::Keyed, key, slot); }

    // The object or key the listener belongs to; null for free functions.
    const void* owner() const { return owner_; }

    friend bool operator==(const RelayListenerId& a, const RelayListenerId& b);

private:
    enum class Kind : unsigned char { Function, Member, Keyed };
    using SamePointer = bool (*)(const std::byte*, const std::byte*);

    // Room for the widest member pointer of the common ABIs (virtual bases included).
    static constexpr std::size_t kPointerBytes = 4 * sizeof(void*);

    RelayListenerId(Kind kind, const void* owner, int slot) : kind_(kind), slot_(slot), owner_(owner) {}

    // Function and member pointers cannot be turned into void* portably, so
    // their bytes are kept together with a comparison that restores the real
    // type and uses its own operator==.
    template <class P>
    void StorePointer(P pointer) {
        static_assert(sizeof(P) <= kPointerBytes, "pointer type too wide for a relay listener id");
        static_assert(std::is_trivially_copyable_v<P>);
        std::memcpy(bytes_, &pointer, sizeof(P));
        type_ = &typeid(P);
        same_ = [](const std::byte* a, const std::byte* b) {
            P pa;
            P pb;
            std::memcpy(&pa, a, sizeof(P));
            std::memcpy(&pb, b, sizeof(P));
            return pa == pb;
        };
    }

    Kind kind_;
    int slot_;
    const void* owner_;
    const std::type_info* type_ = nullptr;
    SamePointer same_ = nullptr;
    alignas(std::max_align_t) std::byte bytes_[kPointerBytes] = {};
};

bool operator==(const RelayListenerId& a, const RelayListenerId& b);

}  // namespace engine
