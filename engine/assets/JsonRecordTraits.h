#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json_record {

// Kinds of member the save-record writer and reader understand, besides the
// scalars (bool, integers, float, double, enumerations, std::string, DateTime,
// JsonValue) and records (anything with a Visit member template).

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// std::map, std::unordered_map, or any map with key_type, mapped_type, iteration
// over (key, value) pairs and operator[].
template <class M>
concept MapLike = requires(M& m, const typename M::key_type& key) {
    typename M::key_type;
    typename M::mapped_type;
    m.begin();
    m.end();
    m[key];
};

template <class T>
concept Integer =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, char8_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

template <class T>
concept MapKey = std::is_enum_v<T> || Integer<T> || std::is_same_v<T, std::string>;

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace engine::json_record
