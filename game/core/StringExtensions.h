#pragma once

#include <string>
#include <string_view>

#include "game/core/EnumNames.h"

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
    template <NamedEnum T>
    static T ToEnum(std::string_view text) {
        if (auto found = EnumFromName<T>(text, true)) return *found;
        if (auto none = EnumFromName<T>("None")) return *none;
        return T{};
    }

    // ToEnum did not fall back to "None".
    template <NamedEnum T>
    static bool IsEnum(std::string_view text) {
        return EnumName(ToEnum<T>(text)) != "None";
    }
};

}  // namespace game
