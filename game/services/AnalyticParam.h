/*
 * Shared compile-time keys that keep event parameters spelled the same way wherever they are
 * logged.
 */
#pragma once

#include <string_view>

namespace game {

// Parameter names of analytics events.
class AnalyticParam {
public:
    AnalyticParam() = delete;
    static constexpr std::string_view count = "count";
    static constexpr std::string_view id = "id";
    // VictoryScreen::NextLevel sends this key as a literal, so change both together.
    static constexpr std::string_view level = "level";
    static constexpr std::string_view money = "money";
    static constexpr std::string_view name = "name";
    static constexpr std::string_view time = "time";
    static constexpr std::string_view value = "value";
};

}  // namespace game
