#pragma once

#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/text/Ascii.h"

namespace engine {

// One named member of an enumeration.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// An enumeration is named by a function `EnumNames(E)` next to it (found by
// argument-dependent lookup) that returns a range of EnumEntry<E> in declaration
// order, for example:
//
//   enum class GunSkin { Sniper1, Sniper2 };
//   constexpr auto EnumNames(GunSkin) {
//       return std::to_array<engine::EnumEntry<GunSkin>>(
//           {{GunSkin::Sniper1, "Sniper1"}, {GunSkin::Sniper2, "Sniper2"}});
//   }
//
// Every layer names its enumerations this way. Saved maps write such keys by
// name, and content files refer to members by name.
template <class E>
struct EnumNameSource {};

template <class E>
requires std::is_enum_v<E> && requires(E e) { EnumNames(e); }
struct EnumNameSource<E> {
    static constexpr auto Get() { return EnumNames(E{}); }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { (*std::begin(EnumNameSource<E>::Get())).value } -> std::convertible_to<E>;
    { (*std::begin(EnumNameSource<E>::Get())).name } -> std::convertible_to<std::string_view>;
};

enum class EnumMatch {
    Exact,
    // An exact match first, then the first member equal ignoring ASCII case.
    ExactThenIgnoreCase,
};

// The member's name, or nothing for a value without one.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumToName(E value) {
    for (const auto& entry : EnumNameSource<E>::Get())
        if (entry.value == value) return std::string_view(entry.name);
    return std::nullopt;
}

// The member's name; empty for a value without one.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    return EnumToName(value).value_or(std::string_view());
}

// Every named member, in declaration order.
template <NamedEnum E>
constexpr auto EnumEntries() {
    return EnumNameSource<E>::Get();
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name, EnumMatch match = EnumMatch::Exact) {
    for (const auto& entry : EnumNameSource<E>::Get())
        if (std::string_view(entry.name) == name) return entry.value;
    if (match == EnumMatch::ExactThenIgnoreCase)
        for (const auto& entry : EnumNameSource<E>::Get())
            if (AsciiEqualsIgnoreCase(entry.name, name)) return entry.value;
    return std::nullopt;
}

// Any value of the enumeration's underlying type written in decimal, such as "3"
// or "-1", named member or not; nothing when the text is not such a number.
template <class E>
requires std::is_enum_v<E> std::optional<E> EnumFromNumberText(std::string_view text) {
    using U = std::underlying_type_t<E>;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    U value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return static_cast<E>(value);
}

}  // namespace engine
