/*
 * Takes ad and revenue settings from remote config into the game. StartAsync registers fallback
 * values, its callback starts WaitForAsync, that leads to FetchDataAsync, and the answer arrives
 * in FetchComplete. There the numbers pass through Bounded and land in this manager's fields and
 * in static members of AppOpenAdManager, which other code can read without waiting. The ads switch
 * alone is applied twice, once before the fetch and once after it. Without a configured sdk the
 * chain ends quietly and the initial values stay in use.
 */
#include "game/services/RemoteConfigManager.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/routine/NextFrame.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTime.h"
#include "engine/text/DateTimeFormat.h"
#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/ServiceSdk.h"
#include "sdk/Sdk.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Declared ahead of its body because the warning in Bounded needs it.
std::string FloatText(float value);

// The range a server value must lie in before the game uses it; outside it the
// value in use stays, so a typo on the server cannot stall or spam the game.
struct RemoteBound {
    const char* key;
    // Both ends belong to the range: a WaterfallTierCount of 1 or 3 is accepted, 0 or 4 is not.
    double min;
    double max;
};
// Keys must match the names passed to Bounded letter for letter, since a key without a row is not
// checked at all. A row must also admit the registered default, which is why TryGetAOATime starts
// at -1.
constexpr RemoteBound kBounds[] = {
    {"config_max_day_send_revenue", 0, 3650},
    {"min_value_revenue", 0, 1000},
    {"WaterfallTierCount", 1, 3},
    {"TryGetAOATime", -1, 3600},
    {"InterAdsShowInterval", 1, 3600},
    {"IdleInterAdsShowInterval", 1, 3600},
    {"InterAdsCooldown", 0, 3600},
};

// `value` when it lies in the key's range, else `current` (and one line saying so).
template <class T>
T Bounded(const char* key, double value, T current) {
    for (const RemoteBound& b : kBounds) {
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string_view(b.key) != key) continue;
        // The test is written so that NaN fails it and the current value stays. The cast comes
        // after the range check, so a huge number is refused before it could overflow an int.
        if (value >= b.min && value <= b.max) return static_cast<T>(value);
        engine::Log::Warning(std::string("remote value ") + key + " " + FloatText(static_cast<float>(value)) +
                             " is outside " + FloatText(static_cast<float>(b.min)) + ".." +
                             FloatText(static_cast<float>(b.max)) + "; keeping " +
                             FloatText(static_cast<float>(current)));
        return current;
    }
    // Reached only when no row matched the key; the value is then taken as it came.
    return static_cast<T>(value);
}

std::string FloatText(float value) {
    std::string text = std::to_string(value);
    // Shortest form, as the console shows numbers: 15, 0.1.
    text.erase(text.find_last_not_of('0') + 1);
    // The decimal point stops the zero stripping, so whole numbers keep their own zeros: 30
    // becomes "30.000000", then "30.", then "30".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The field values at the moment of the call become the defaults for most of the numbers, so a
// field changed earlier changes its default too. Keys without a field here get a literal.
void RemoteConfigManager::StartAsync() {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;
    std::vector<std::pair<std::string, sdk::RemoteDefault>> defaults{
        {"min_value_revenue", static_cast<double>(minValueRevenue)},
        {"config_max_day_send_revenue", static_cast<long long>(configMaxDaySendRevenue)},
        {"AdsEnabled", shouldShowAds},
        {"AppOpenAds", true},
        {"AppResumeAds", true},
        {"WaterfallTierCount", 3LL},
        {"TestFillAOA", false},
        {"TryGetAOATime", -1LL},
        {"InterAdsShowInterval", static_cast<double>(interAdsShowInterval)},
        {"InterAdsCooldown", static_cast<double>(interAdsCooldown)},
        {"IdleInterAdsShowInterval", static_cast<double>(idleInterAdsShowInterval)},
    };
    // The callback may come after this manager is gone, so it holds a Ref and tests it before
    // touching members.
    const engine::Ref<RemoteConfigManager> self(this);
    services->remoteConfig().SetDefaultsAsync(std::move(defaults), [self] {
        if (!self) return;
        // The ads switch of the active set counts from the start: ad start-up
        // runs before the fetch, and a server that said no must not see a banner
        // or an opening ad first.
        if (sdk::Sdk* sdk = ServiceSdk::Of(self->engine()))
            self->ApplyAdsEnabled(sdk->remoteConfig().GetValue("AdsEnabled").BooleanValue());
        // The routine looks before the flag is up, so the fetch goes one frame later.
        self->StartCoroutine(self->WaitForAsync());
        self->_fetcheCompleted = true;
    });
}

// Works in one direction only: false hides the banner and marks the first opening ad as shown,
// while a later true just sets the field and undoes neither.
void RemoteConfigManager::ApplyAdsEnabled(bool enabled) {
    shouldShowAds = enabled;
    if (enabled) return;
    if (AdManager* ads = AdManager::Existing()) ads->HideBanner();
    // Nothing holds the first level back for an opening ad that will not come.
    AppOpenAdManager::showedFirstOpenAd = true;
}

// Looks once per frame until the defaults are registered, so the fetch cannot overtake them.
// Started from StartAsync's callback, it waits a single turn.
engine::Routine RemoteConfigManager::WaitForAsync() {
    while (!_fetcheCompleted) co_await engine::NextFrame();
    FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;
    const engine::Ref<RemoteConfigManager> self(this);
    // A cache age of zero: always the server.
    services->remoteConfig().FetchAsync(0.0, [self](sdk::FetchTaskStatus status) {
        if (self) self->FetchComplete(status);
    });
}

// Runs for each outcome of the fetch. A canceled or faulted one copies nothing and leaves isReady
// false, but still goes on to the status report at the end.
void RemoteConfigManager::FetchComplete(sdk::FetchTaskStatus fetchTask) {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;
    sdk::RemoteConfig& config = services->remoteConfig();
    if (fetchTask == sdk::FetchTaskStatus::Canceled) {
        engine::Log::Info("Fetch canceled.");
    } else if (fetchTask == sdk::FetchTaskStatus::Faulted) {
        engine::Log::Info("Fetch encountered an error.");
    } else {
        engine::Log::Info("Fetch completed successfully!");
        // The active set, before this fetch is activated.
        AppOpenAdManager::shouldShowOpenAds = config.GetValue("AppOpenAds").BooleanValue();
        engine::Log::Info(std::string("AppOpenAds ") + BoolText(AppOpenAdManager::shouldShowOpenAds));
        AppOpenAdManager::shouldShowResumeAds = config.GetValue("AppResumeAds").BooleanValue();
        engine::Log::Info(std::string("AppResumeAds ") + BoolText(AppOpenAdManager::shouldShowResumeAds));
        // Example: 5000 lies outside 0..3650, so the initial 1 stays and a warning is logged; 30
        // lies inside and replaces it. The log line after each copy shows the value in use, not
        // the one received.
        configMaxDaySendRevenue = Bounded(
            "config_max_day_send_revenue",
            static_cast<double>(config.GetValue("config_max_day_send_revenue").LongValue()), configMaxDaySendRevenue);
        engine::Log::Info("config_max_day_send_revenue " + std::to_string(configMaxDaySendRevenue));
        minValueRevenue =
            Bounded("min_value_revenue", config.GetValue("min_value_revenue").DoubleValue(), minValueRevenue);
        engine::Log::Info("min_value_revenue " + FloatText(minValueRevenue));
        AppOpenAdManager::waterfallTierCount =
            Bounded("WaterfallTierCount", static_cast<double>(config.GetValue("WaterfallTierCount").LongValue()),
                    AppOpenAdManager::waterfallTierCount);
        engine::Log::Info("WaterfallTierCount " + std::to_string(AppOpenAdManager::waterfallTierCount));
        // Also catches a banner that came up while the fetch was running.
        ApplyAdsEnabled(config.GetValue("AdsEnabled").BooleanValue());
        engine::Log::Info(std::string("AdsEnabled ") + BoolText(shouldShowAds));
        AppOpenAdManager::tryGetAoaTime =
            Bounded("TryGetAOATime", static_cast<double>(config.GetValue("TryGetAOATime").LongValue()),
                    AppOpenAdManager::tryGetAoaTime);
        engine::Log::Info("TryGetAOATime " + std::to_string(AppOpenAdManager::tryGetAoaTime));
        // Read as a whole number although the field is a float. A 0 is below the minimum of 1, so
        // it cannot remove the pause between ads; the initial 30 would stay.
        interAdsShowInterval =
            Bounded("InterAdsShowInterval", static_cast<double>(config.GetValue("InterAdsShowInterval").LongValue()),
                    interAdsShowInterval);
        engine::Log::Info("InterAdsShowInterval " + FloatText(interAdsShowInterval));
        idleInterAdsShowInterval = Bounded("IdleInterAdsShowInterval",
                                           static_cast<double>(config.GetValue("IdleInterAdsShowInterval").LongValue()),
                                           idleInterAdsShowInterval);
        engine::Log::Info("IdleInterAdsShowInterval " + FloatText(idleInterAdsShowInterval));
        // Unlike the two intervals, a cooldown of 0 is accepted.
        interAdsCooldown = Bounded(
            "InterAdsCooldown", static_cast<double>(config.GetValue("InterAdsCooldown").LongValue()), interAdsCooldown);
        engine::Log::Info("InterAdsCooldown " + FloatText(interAdsCooldown));
        // Raised after all the values above are copied, so code that sees true never meets a
        // half-updated set. It does not wait for the activation below.
        isReady = true;
    }

    // The service's own record of its last fetch, not the status passed in, decides whether
    // anything is activated.
    const sdk::ConfigInfo info = config.Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            const engine::DateTime fetchTime = info.fetchTime;
            // Must stay below the reads above: activating first could let new values in partway
            // through a run. The time is captured by value because info is gone when the callback
            // runs.
            config.ActivateAsync([fetchTime](bool) {
                engine::Log::Info("Remote data loaded and ready (last fetch time " +
                                  engine::DateTimeFormat::RoundTrip(fetchTime, engine::Clock::System()) + ").");
            });
            break;
        }
        // Nothing is activated here or for Pending, so the active set stays as it was.
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " +
                                  engine::DateTimeFormat::RoundTrip(info.throttledEndTime, engine::Clock::System()));
            else
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
}

}  // namespace game
