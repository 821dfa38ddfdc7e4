#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/notifications/NotificationTypes.h"
#include "sdk/remoteconfig/RemoteConfigTypes.h"

namespace engine {
class ContentNode;
}

namespace sdk {

// How one kind of ad behaves. Times are seconds of engine (real) time, rates run 0..1.
struct AdFormatSettings {
    double fill = 0.9;            // share of loads that fill
    double loadDelay = 1.5;       // from a load request to its answer
    double showSeconds = 5.0;     // the card's countdown (full-screen kinds)
    double closeEarlyRate = 0.0;  // share of shows the user closes before the countdown ends
    double showFailRate = 0.0;    // share of shows that fail to present
    double revenueMin = 0.001;    // US dollars per impression, drawn between the two
    double revenueMax = 0.01;
};

struct AdMediationSettings {
    double initDelay = 0.5;
    AdFormatSettings rewarded{0.9, 1.5, 15.0, 0.0, 0.0, 0.008, 0.03};
    AdFormatSettings interstitial{0.9, 1.5, 5.0, 0.0, 0.0, 0.004, 0.02};
    AdFormatSettings banner{0.95, 1.0, 0.0, 0.0, 0.0, 0.0002, 0.001};
    // When a user closes early, this long after the card appeared.
    double closeEarlyAfter = 1.0;
    // Networks report the reward after the close as often as before it.
    bool rewardAfterClose = false;
    // Share of impressions whose record carries no revenue value.
    double missingRevenueRate = 0.0;
    std::vector<std::string> networks{"ironSource", "AdMob", "UnityAds", "Meta", "AppLovin"};
    std::string country = "US";
};

struct AppOpenSettings {
    double initDelay = 0.3;
    AdFormatSettings ad{0.7, 1.0, 4.0, 0.0, 0.0, 0.002, 0.01};
    // Fill of particular ad units (the waterfall's tiers); others use ad.fill.
    std::map<std::string, double> unitFill;
};

struct RemoteConfigSettings {
    // The "server" values; a relative path is taken from the folder of the settings file
    // that named it (content/ for the defaults, the data folder for the override).
    std::filesystem::path serverFile = "sdk/remote_config_server.json";
    double fetchDelay = 1.0;
    FetchOutcome fetchResult = FetchOutcome::Success;
    double throttleSeconds = 3600.0;
    // Values the server is taken to hold whatever the file says (--ads-off); they
    // read as remote values from the first start on.
    std::vector<std::pair<std::string, engine::JsonValue>> overrides;
};

struct AnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double dependencyCheckDelay = 0.3;
    double instanceIdDelay = 0.2;
};

struct MessagingSettings {
    double tokenDelay = 1.0;
};

struct NotificationSettings {
    // The user's answer when asked (and the platform's default before asking).
    PermissionStatus permission = PermissionStatus::Granted;
    double permissionDelay = 0.5;
};

// What the command line asks of the stand-ins.
struct SdkOverrides {
    std::optional<double> adsFill;  // --ads-fill RATE: every ad fill rate (kept within 0..1)
    bool adsOff = false;            // --ads-off: the server says "AdsEnabled" false
    bool offline = false;           // --offline: every network request fails
};

// How the local services behave. Read from content/sdk/settings.json, then from
// sdk_settings.json in the data folder (only the fields it names), then the
// command-line overrides. A bad file throws engine::ContentError naming file and field.
struct SdkSettings {
    static constexpr const char* kContentFile = "sdk/settings.json";
    static constexpr const char* kDataFile = "sdk_settings.json";

    // Fixes every roll; without it the sdk takes one draw from the engine's generator.
    std::optional<std::uint32_t> seed;
    bool offline = false;
    AdMediationSettings ads;
    AppOpenSettings appOpen;
    RemoteConfigSettings remoteConfig;
    AnalyticsSettings analytics;
    MessagingSettings messaging;
    NotificationSettings notifications;

    // Built-in values, then the content file (required when contentDir is given), then
    // the data folder's file (when present), then the overrides.
    static SdkSettings Load(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                            const SdkOverrides& overrides = {});

    // Takes every field the node names; unknown fields and bad values are reported
    // through the node's reader. Relative paths are taken from `baseDir`.
    void ReadFrom(const engine::ContentNode& root, const std::filesystem::path& baseDir);
    void Apply(const SdkOverrides& overrides);
};

}  // namespace sdk
