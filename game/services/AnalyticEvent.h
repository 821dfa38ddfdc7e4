#pragma once

#include <string_view>

namespace game {

// Event names sent through AnalyticManager (which adds the game's prefix).
class AnalyticEvent {
public:
    AnalyticEvent() = delete;
    static constexpr std::string_view startLevel = "StartLevel";
    static constexpr std::string_view rateAction = "RateAction";
};

}  // namespace game
