/*
 * Records the attribution start and ad revenue as JSON lines in the local event log. Flags gate
 * the calls: InitSDK must accept a key before StartSDK works, and revenue is written only once
 * both StartSDK and StartAdRevenue have run. The host and debug setting are written just once, in
 * the start line, so they have to be set before StartSDK.
 */
#include "sdk/analytics/LocalAttribution.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/InstallState.h"
#include "sdk/core/SdkContext.h"

namespace sdk {
namespace {

constexpr const char* kService = "attribution";

// The length is tested first, then each character against ASCII ranges; a 21-character key or one
// with a hyphen fails.
bool IsDevKey(const std::string& key) {
    return key.size() == 22 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

const char* NetworkName(MediationNetwork n) {
    switch (n) {
        case MediationNetwork::IronSource:
            return "ironsource";
        case MediationNetwork::ApplovinMax:
            return "applovinmax";
        case MediationNetwork::GoogleAdMob:
            return "googleadmob";
        case MediationNetwork::Custom:
            // Leaves the switch to share the fallback below, which also covers a value outside the
            // enumerators.
            break;
    }
    return "custom";
}

}  // namespace

void LocalAttribution::SetHost(const std::string& hostPrefix, const std::string& hostName) {
    // An empty prefix gives the name alone, without a leading dot.
    host_ = hostPrefix.empty() ? hostName : hostPrefix + "." + hostName;
}

void LocalAttribution::InitSDK(const std::string& devKey, const std::string& appId) {
    // A refused key changes nothing, so a key accepted earlier stays in force.
    if (!IsDevKey(devKey)) {
        engine::Log::Error("attribution: the developer key must be 22 letters and digits; the SDK does not start");
        return;
    }
    devKey_ = devKey;
    appId_ = appId;
    initialised_ = true;
}

void LocalAttribution::StartSDK() {
    if (!initialised_) {
        engine::Log::Error("attribution: StartSDK before a successful InitSDK; nothing is tracked");
        return;
    }
    // Repeated starts are ignored, which keeps it to one start line per object.
    if (started_) return;
    started_ = true;
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("type", "start");
    line.Set("appId", appId_);
    line.Set("host", host_);
    line.Set("debug", debug_);
    line.Set("deviceId", context_.install().attributionId());
    line.Set("offline", context_.offline());
    context_.eventLog().Write(kService, line);
}

std::string LocalAttribution::GetAttributionId() const { return context_.install().attributionId(); }

void LocalAttribution::StartAdRevenue() {
    // Only a warning: the flag is set anyway, and revenue is accepted as soon as StartSDK has
    // succeeded.
    if (!started_) engine::Log::Warning("attribution: the ad-revenue module starts before the SDK itself");
    adRevenue_ = true;
}

void LocalAttribution::LogAdRevenue(const AdRevenueData& data, const std::map<std::string, std::string>& extra) {
    // Early records are dropped, not queued for after the start.
    if (!started_ || !adRevenue_) {
        engine::Log::Error("attribution: ad revenue logged before the SDK and its ad-revenue module started; dropped");
        return;
    }
    engine::JsonValue params = engine::JsonValue::MakeObject();
    // The extras go into an object of their own, so a key such as "revenue" cannot overwrite the
    // record's field.
    for (const auto& [k, v] : extra) params.Set(k, v);
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("type", "ad_revenue");
    line.Set("monetizationNetwork", data.monetizationNetwork);
    line.Set("mediationNetwork", NetworkName(data.mediationNetwork));
    line.Set("currency", data.currencyIso4217Code);
    line.Set("revenue", data.eventRevenue);
    line.Set("params", std::move(params));
    context_.eventLog().Write(kService, line);
}

}  // namespace sdk
