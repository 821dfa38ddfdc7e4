#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"

namespace game {

// Member names of a game enumeration, for texts that name members (pool names,
// save-record keys, ToEnum). An enumeration opts in by listing its members:
//
//   template <> struct EnumNames<QoColor> {
//       static constexpr EnumEntry<QoColor> entries[] = {{QoColor::White, "White"}, ...};
//   };
//
// Entries are listed in declaration order.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires { EnumNames<E>::entries; };

// The member's name; empty for a value that is not a listed member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value) return entry.name;
    return {};
}

// ASCII letters compared without case, as enumeration parsing does.
constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The member called `name`: an exact match first, then one ignoring case.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.name == name) return entry.value;
    if (ignoreCase)
        for (const auto& entry : EnumNames<E>::entries)
            if (EqualsIgnoreCase(entry.name, name)) return entry.value;
    return std::nullopt;
}

}  // namespace game

// The engine's JSON and content readers name these enumerations through the same table.
template <class E>
    requires game::NamedEnum<E>
struct engine::EnumNameSource<E> {
    static constexpr const auto& Get() { return game::EnumNames<E>::entries; }
};
