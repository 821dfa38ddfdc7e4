#pragma once

#include <string_view>

namespace game {

// Analytics user property names (prefixed like events).
class UserProperties {
public:
    UserProperties() = delete;
    static constexpr std::string_view playTime = "PlayTime";
    static constexpr std::string_view gameVersion = "AppVersion";
    static constexpr std::string_view lastTimeLogin = "LastTimeLogin";
};

}  // namespace game
