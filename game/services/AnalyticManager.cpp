/*
 * Sends events and user properties to the analytics platform under a prefixed name. Each call
 * looks the platform up again through ReadyAnalytics, so nothing is cached or queued, and logging
 * starts to work as soon as the services are ready.
 */
#include "game/services/AnalyticManager.h"

#include "game/services/GameServices.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"

namespace game {

namespace {

// The platform, when it may be used; none before the dependency check succeeded.
sdk::Analytics* ReadyAnalytics() {
    sdk::Sdk* services = ServiceSdk::Current();
    if (!services) return nullptr;
    GameServices* gs = GameServices::Instance();
    if (!gs || !gs->FirebaseInited()) return nullptr;
    return &services->analytics();
}

}  // namespace

// With the prefix "abc", "LevelPass" becomes "abc_LevelPass". Without GameServices the underscore
// is still put in front.
std::string AnalyticManager::GetCorrectEventName(std::string_view name) {
    GameServices* gs = GameServices::Instance();
    const std::string prefix = gs ? gs->gameSetting.firebaseEventPrefix : std::string();
    return prefix + "_" + std::string(name);
}

void AnalyticManager::LogEvent(std::string_view eventName) {
    if (sdk::Analytics* analytics = ReadyAnalytics()) analytics->LogEvent(GetCorrectEventName(eventName));
}

void AnalyticManager::LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue) {
    if (sdk::Analytics* analytics = ReadyAnalytics())
        analytics->LogEvent(GetCorrectEventName(eventName), paramName, paramValue);
}

void AnalyticManager::LogEvent(std::string_view eventName, const std::vector<sdk::AnalyticsParameter>& parameters) {
    if (sdk::Analytics* analytics = ReadyAnalytics()) analytics->LogEvent(GetCorrectEventName(eventName), parameters);
}

// Only the property's name gets the prefix; its value is sent as given.
void AnalyticManager::SetFirebaseUserProperties(std::string_view eventName, std::string_view property) {
    if (sdk::Analytics* analytics = ReadyAnalytics())
        analytics->SetUserProperty(GetCorrectEventName(eventName), property);
}

// Drops other characters instead of replacing them: "Level 3-b" becomes "Level3b", so different
// inputs can end up equal. The explicit ranges don't depend on the locale, and each byte of a
// non-ASCII character is removed.
std::string AnalyticManager::VerifyNaming(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (const char c : input) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (keep) out.push_back(c);
    }
    return out;
}

}  // namespace game
