#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsTypes.h"

namespace sdk {

// The analytics platform: a dependency check before use, events with parameters,
// user properties, the session timeout and the app-instance identifier.
//
// The dependency check's continuation runs on a worker thread, never the main one;
// everything else here may be called from any thread. The identifier arrives on the
// main thread.
class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    // The default app; none until the dependency check has reported Available.
    virtual std::shared_ptr<const PlatformApp> DefaultApp() const = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetSessionTimeoutDuration(std::chrono::seconds timeout) = 0;
    // Nothing when the platform cannot run.
    virtual void GetAnalyticsInstanceIdAsync(std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace sdk
