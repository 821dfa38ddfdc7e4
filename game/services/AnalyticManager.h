#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsTypes.h"

namespace game {

// The game's one door to analytics: every name goes out as "<prefix>_<name>", and only
// once GameServices has seen the platform come up; earlier events are dropped.
class AnalyticManager {
public:
    AnalyticManager() = delete;

    static std::string GetCorrectEventName(std::string_view name);
    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
    static void LogEvent(std::string_view eventName, const std::vector<sdk::AnalyticsParameter>& parameters);
    static void SetFirebaseUserProperties(std::string_view eventName, std::string_view property);
    // Keeps A-Z, a-z, 0-9 and underscore.
    static std::string VerifyNaming(std::string_view input);
};

}  // namespace game
