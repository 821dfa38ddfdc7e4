#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/analytics/Analytics.h"
#include "sdk/core/Lifetime.h"

namespace sdk {

class SdkContext;

// Analytics written to the local event log (analytics.jsonl) instead of sent: one line
// per event ({"type":"event","name","params"}), user property or session setting. A name
// the platform would refuse is logged as a warning and its line carries "rejected" with
// the reason. Lines are written whenever the game logs, also before the dependency
// check (dropping early events is the game's own rule). The check answers the settings'
// status after their delay.
class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(SdkContext& context);
    // Waits for the continuations still running.
    ~LocalAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    std::shared_ptr<const PlatformApp> DefaultApp() const override;

    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override;
    void GetAnalyticsInstanceIdAsync(std::function<void(std::optional<std::string>)> done) override;

    // Waits until every continuation started so far has returned. Not from a continuation.
    void JoinWorkers();

private:
    SdkContext& context_;
    const std::shared_ptr<const PlatformApp> app_;
    std::atomic<bool> appReady_{false};
    // -1 until the check has answered.
    std::atomic<int> status_{-1};
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    Lifetime lifetime_;
};

}  // namespace sdk
