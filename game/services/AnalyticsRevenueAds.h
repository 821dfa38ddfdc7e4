#pragma once

#include <string>

namespace sdk {
struct ImpressionData;
}

namespace game {

// Paid ad impressions as analytics events, and the two device identifiers a revenue
// report would carry. Main thread.
class AnalyticsRevenueAds {
public:
    AnalyticsRevenueAds() = delete;

    inline static std::string appsflyerId;
    inline static std::string firebaseId;

    static void Init();
    // "ad_impression_ironsource", sent straight to the platform: no prefix, no ready check.
    static void SendEvent(const sdk::ImpressionData& impressionData);
};

}  // namespace game
