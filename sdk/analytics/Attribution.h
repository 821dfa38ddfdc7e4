#pragma once

#include <map>
#include <string>

namespace sdk {

// The mediation platform an ad-revenue record came through.
enum class MediationNetwork { IronSource, ApplovinMax, GoogleAdMob, Custom };

struct AdRevenueData {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork = MediationNetwork::IronSource;
    std::string currencyIso4217Code = "USD";
    double eventRevenue = 0.0;
};

// The attribution SDK: started with the developer key, it credits installs and
// records ad revenue through its ad-revenue module. Main thread, except
// GetAttributionId, which may be called from any thread.
class Attribution {
public:
    virtual ~Attribution() = default;

    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetHost(const std::string& hostPrefix, const std::string& hostName) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void StartSDK() = 0;
    // This device's identifier with the attribution service.
    virtual std::string GetAttributionId() const = 0;

    virtual void StartAdRevenue() = 0;
    virtual void LogAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& extra) = 0;
};

}  // namespace sdk
