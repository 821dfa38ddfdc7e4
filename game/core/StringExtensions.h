#pragma once

#include <string>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace game {

// Texts named "<prefix>_<content>" (panel and asset names) and enumeration
// members by name.
class StringExtensions {
public:
    StringExtensions() = delete;

    // The part before the first "_"; empty when there is none.
    static std::string GetPrefix(std::string_view text);
    // The part after the first "_"; empty when there is none.
    static std::string GetContent(std::string_view text);

    // The member named `text`, ignoring case; else the member named "None"
    // (value 0 for an enumeration without one).
    template <engine::NamedEnum T>
    static T ToEnum(std::string_view text) {
        if (auto found = engine::EnumFromName<T>(text, engine::EnumMatch::ExactThenIgnoreCase)) return *found;
        if (auto none = engine::EnumFromName<T>("None")) return *none;
        return T{};
    }

    // ToEnum did not fall back to "None".
    template <engine::NamedEnum T>
    static bool IsEnum(std::string_view text) {
        return engine::EnumName(ToEnum<T>(text)) != "None";
    }
};

}  // namespace game
