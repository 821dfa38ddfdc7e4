/*
 * Brings up analytics, messaging and attribution with settings copied from GameManager. Init
 * requests a dependency check; its continuation publishes the default app through the shared ready
 * state, sets the user properties and posts two jobs to the main-thread queue, remote
 * configuration first and ad-revenue analytics later. Attribution does not depend on that check:
 * it starts at the end of Init or from a separate StartAttribution call. FirebaseInited and
 * firebaseApp read the ready state, so they answer false and null until the continuation has
 * succeeded.
 */
#include "game/services/GameServices.h"

#include <chrono>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/text/Clock.h"
#include "game/core/GameConst.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/ServiceSdk.h"
#include "game/services/UserProperties.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/Attribution.h"
#include "sdk/analytics/Messaging.h"

namespace game {

namespace {
// The attribution vendor's standard domain, with no host prefix.
constexpr const char* kAttributionHost = "appsflyersdk.com";
}  // namespace

bool GameServices::FirebaseInited() const { return _ready->firebaseInited.load() && _ready->app.load() != nullptr; }

std::shared_ptr<const sdk::PlatformApp> GameServices::firebaseApp() const { return _ready->app.load(); }

void GameServices::Init(bool startAttribution) {
    // A copy, taken before the prefix, the version and the attribution key are read from it; later
    // changes to GameManager's settings do not reach this object.
    if (GameManager* gm = engine().FindObjectOfType<GameManager>(true)) gameSetting = gm->gameSetting;
    sdk::Sdk* services = ServiceSdk::Of(engine());
    if (!services) return;

    sdk::Messaging& messaging = services->messaging();
    sdk::Analytics& analytics = services->analytics();
    engine::MainThreadQueue& mainThread = engine().Subsystem<engine::MainThreadQueue>();

    messaging.SetTokenRegistrationOnInitEnabled(true);

    // The continuation runs on a worker thread. It may use only what is safe there: the
    // sdk services (which outlive it: the sdk joins its workers first), the shared ready
    // state, copied values, and the main-thread queue for everything that touches objects.
    std::shared_ptr<const engine::Clock> clock;
    // Holding the shared pointer keeps the clock alive for the worker even if the environment goes
    // first. With no environment it stays null and the worker uses the system clock.
    if (const GameEnvironment* env = GameEnvironment::Current()) clock = env->clock;
    // A setting of "abc" gives property names that begin with "abc_"; an empty setting still
    // leaves the underscore in front.
    const std::string prefix = gameSetting.firebaseEventPrefix + "_";
    const std::string version = gameSetting.gameVersion;
    const engine::Ref<GameServices> self(this);
    analytics.CheckAndFixDependenciesAsync([ready = _ready, &analytics, &messaging, &mainThread, clock, prefix, version,
                                            self](sdk::DependencyStatus status) {
        // On failure nothing below runs: FirebaseInited stays false and remote configuration is
        // not started from here. Attribution is unaffected.
        if (status != sdk::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all Firebase dependencies: " +
                               std::string(engine::EnumToName(status).value_or("Unknown")));
            return;
        }
        // The app is stored before the flag, so a reader that sees the flag set can also see the
        // app.
        ready->app.store(analytics.DefaultApp());
        ready->firebaseInited.store(true);
        // The test of self belongs inside the job, because the manager may be destroyed between
        // posting and running.
        mainThread.Post([self] {
            if (self) RemoteConfigManager::Instance()->StartAsync();
        });
        const engine::Clock& now = clock ? *clock : engine::Clock::System();
        analytics.SetUserProperty(prefix + std::string(UserProperties::lastTimeLogin),
                                  std::to_string(now.Now().dayOfYear()));
        analytics.SetUserProperty(prefix + std::string(UserProperties::gameVersion), version);
        analytics.SetSessionTimeoutDuration(std::chrono::minutes(30));
        messaging.AddTokenReceivedListener([self](const std::string& token) {
            if (self) self->firebaseMesssageToken = token;
        });
        messaging.AddMessageReceivedListener([](const sdk::MessagingMessage&) {});
        mainThread.Post([self] {
            if (self) AnalyticsRevenueAds::Init();
        });
    });

    if (startAttribution) StartAttribution();
}

void GameServices::StartAttribution() {
    sdk::Sdk* services = ServiceSdk::Of(engine());
    // The flag is set only once the services are found, so a call made without them can be
    // repeated later with effect.
    if (!services || _attributionStarted) return;
    _attributionStarted = true;
    sdk::Attribution& attribution = services->attribution();
    attribution.SetIsDebug(false);
    attribution.SetHost("", kAttributionHost);
    // The settings asset names the developer key; the built-in one stands in when it is empty.
    const std::string devKey =
        gameSetting.appflyerAppKey.empty() ? std::string(GameConst::AppflyerAppKey) : gameSetting.appflyerAppKey;
    // Debug mode and host are set before this call, and a missing store id is passed as an empty
    // string.
    attribution.InitSDK(devKey, gameSetting.appstoreId.value_or(""));
    attribution.StartSDK();
    attribution.StartAdRevenue();
}

}  // namespace game
