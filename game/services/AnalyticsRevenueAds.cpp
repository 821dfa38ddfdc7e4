/*
 * Fetches two identifiers into static strings and reports each ad impression it is given as an
 * analytics event. Init and SendEvent do not depend on each other, and both do nothing while there
 * is no current Sdk.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include <optional>
#include <vector>

#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediationTypes.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/Attribution.h"

namespace game {

void AnalyticsRevenueAds::Init() {
    sdk::Sdk* services = ServiceSdk::Current();
    if (!services) return;
    // This id is stored at once, but firebaseId comes through a callback and may still be empty
    // when Init returns.
    appsflyerId = services->attribution().GetAttributionId();
    // A failed request leaves the previous value.
    services->analytics().GetAnalyticsInstanceIdAsync([](std::optional<std::string> id) {
        if (id) firebaseId = *id;
    });
}

void AnalyticsRevenueAds::SendEvent(const sdk::ImpressionData& impressionData) {
    sdk::Sdk* services = ServiceSdk::Current();
    if (!services) return;
    // An impression without revenue is sent with a value of 0.0, not dropped.
    const std::vector<sdk::AnalyticsParameter> parameters{
        {"ad_platform", std::string("iron_source")},     {"ad_source", impressionData.adNetwork},
        {"ad_unit_name", impressionData.adUnit},         {"currency", std::string("USD")},
        {"value", impressionData.revenue.value_or(0.0)}, {"placement", impressionData.placement},
        {"country_code", impressionData.country},        {"ad_format", impressionData.instanceName},
    };
    services->analytics().LogEvent("ad_impression_ironsource", parameters);
}

}  // namespace game
