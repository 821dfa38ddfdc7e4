#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Log.h"
#include "game/data/OrderedMap.h"

namespace game {

// How the save record's enumerations meet the record JSON of the engine, which
// knows only numbers for them: values are written as their numbers; map keys as
// the member names; both read back from a number, a member name (exactly, then
// ignoring case) or a number in a string. A number that names no member is
// refused like any other wrong value: the member keeps what it had and the
// problem is logged as "GameData: <path>: <problem>".
//
// Used from a record's Visit through properties:
//   v.Property("gunSkinUnlockedMap",
//              [&] { return SaveEnumJson::Names(gunSkinUnlockedMap); },
//              [&](const auto& named) { SaveEnumJson::Assign(named, gunSkinUnlockedMap, "user.gunSkinUnlockedMap"); });
class SaveEnumJson {
public:
    SaveEnumJson() = delete;

    template <engine::NamedEnum E>
    static std::optional<E> Parse(std::string_view text) {
        if (const auto named = engine::EnumFromName<E>(text, engine::EnumMatch::ExactThenIgnoreCase)) return named;
        if (const auto number = engine::EnumFromNumberText<E>(text); number && IsMember(*number)) return number;
        return std::nullopt;
    }

    template <engine::NamedEnum E>
    static bool IsMember(E value) {
        for (const auto& entry : engine::EnumEntries<E>())
            if (entry.value == value) return true;
        return false;
    }

    // An enumeration member as written: its number.
    template <engine::NamedEnum E>
    static engine::JsonValue Number(E value) {
        return engine::JsonValue(static_cast<long long>(value));
    }

    // Reads `json` into `out`; on a wrong value logs and leaves `out` alone.
    template <engine::NamedEnum E>
    static bool Read(const engine::JsonValue& json, E& out, std::string_view path) {
        std::optional<E> value;
        if (json.kind() == engine::JsonValue::Kind::Integer) {
            const std::int64_t n = json.AsInt64();
            using U = std::underlying_type_t<E>;
            if (n >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
                n <= static_cast<std::int64_t>(std::numeric_limits<U>::max()) && IsMember(static_cast<E>(n)))
                value = static_cast<E>(n);
        } else if (json.isString()) {
            value = Parse<E>(json.AsString());
        }
        if (!value) {
            Report(path, "expected a member name or number, got " + json.Summary());
            return false;
        }
        out = *value;
        return true;
    }

    // The map with its keys as member names, in the map's order.
    template <engine::NamedEnum E, class V>
    static OrderedMap<std::string, V> Names(const OrderedMap<E, V>& map) {
        OrderedMap<std::string, V> named;
        named.reserve(map.size());
        for (const auto& [key, value] : map) {
            const std::string_view name = engine::EnumName(key);
            named[name.empty() ? std::to_string(static_cast<long long>(key)) : std::string(name)] = value;
        }
        return named;
    }

    // Puts every entry of `named` into `map`, in order: existing keys keep their
    // place, new ones are added at the end, unknown keys are skipped and told:
    // the first by name, any others by their count.
    template <engine::NamedEnum E, class V>
    static void Assign(const OrderedMap<std::string, V>& named, OrderedMap<E, V>& map, std::string_view path) {
        int unknown = 0;
        for (const auto& [name, value] : named) {
            if (const auto key = Parse<E>(name))
                map[*key] = value;
            else if (++unknown == 1)
                Report(path, "unknown key \"" + name + "\"");
        }
        if (unknown > 1) Report(path, "unknown key ... " + std::to_string(unknown - 1) + " more like it");
    }

private:
    static void Report(std::string_view path, const std::string& problem) {
        engine::Log::Warning("GameData: " + std::string(path) + ": " + problem);
    }
};

}  // namespace game
