#pragma once

#include <string>

#include "sdk/analytics/Attribution.h"

namespace sdk {

class SdkContext;

// Attribution written to the local event log with "service":"attribution". The
// developer key must be 22 letters and digits; calls made before a good InitSDK and
// StartSDK are refused with an error, as the real SDK does.
class LocalAttribution final : public Attribution {
public:
    explicit LocalAttribution(SdkContext& context) : context_(context) {}

    void SetIsDebug(bool debug) override { debug_ = debug; }
    void SetHost(const std::string& hostPrefix, const std::string& hostName) override;
    void InitSDK(const std::string& devKey, const std::string& appId) override;
    void StartSDK() override;
    std::string GetAttributionId() const override;

    void StartAdRevenue() override;
    void LogAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& extra) override;

    bool started() const { return started_; }
    bool adRevenueStarted() const { return adRevenue_; }
    const std::string& host() const { return host_; }

private:
    SdkContext& context_;
    bool debug_ = false;
    std::string host_ = "appsflyersdk.com";
    std::string devKey_;
    std::string appId_;
    bool initialised_ = false;
    bool started_ = false;
    bool adRevenue_ = false;
};

}  // namespace sdk
