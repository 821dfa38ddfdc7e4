/*
 * Owns the local services, makes them together in Configure and drives their time from a frame
 * hook. The constructor only hooks in; until Configure succeeds the service pointers are null and
 * the accessors throw. A non-null context_ is what marks the sdk as configured. In a frame the
 * scheduler moves to engine real time first, and then the two services that have a tick of their
 * own follow.
 */
#include "sdk/Sdk.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/text/Clock.h"
#include "sdk/ads/HeadlessAdCard.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/ads/LocalAppOpenAds.h"
#include "sdk/adsurfaces/LocalAdSurfaces.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/analytics/LocalAttribution.h"
#include "sdk/analytics/LocalMessaging.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/InstallState.h"
#include "sdk/core/SdkContext.h"
#include "sdk/core/SdkError.h"
#include "sdk/haptics/LocalHaptics.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"

namespace sdk {
namespace {

// T is deduced as the local class, so one pointer serves both accessors of a service: the
// interface one returns the same object converted to its base.
template <class T>
T& Need(const std::unique_ptr<T>& service) {
    if (!service) throw SdkError("sdk: a service was asked for before Sdk::Configure");
    return *service;
}

}  // namespace

Sdk::Sdk(engine::Engine& engine) : engine_(engine) {
    // The queue first: its drain runs before the tick in each frame, so what a tick
    // posts reaches the game at the start of the next frame.
    engine.Subsystem<engine::MainThreadQueue>();
    // The hook is live from construction on, so Tick also runs in frames before Configure.
    engine.AddFrameHook(engine::FramePhase::Input, [this] { Tick(); });
}

// The join happens in the body, while every other member still exists. analytics_ is null when
// Configure never succeeded.
Sdk::~Sdk() {
    if (analytics_) analytics_->JoinWorkers();
}

void Sdk::Configure(SdkOptions options) {
    // Tests context_, which is set only at the end, so a Configure that threw can be called again;
    // the clock, settings and folder it had already stored are then overwritten.
    if (configured()) throw SdkError("sdk: Configure called twice");
    if (options.dataDir.empty()) throw SdkError("sdk: no data folder given");
    std::error_code ec;
    // A folder that already exists is no error. The error_code form lets a failure leave as
    // SdkError instead of a filesystem exception.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) throw SdkError("sdk: cannot make the data folder '" + options.dataDir.string() + "': " + ec.message());

    // The system clock belongs to the engine, so its shared_ptr gets a deleter that does nothing.
    clock_ = options.clock
                 ? options.clock
                 : std::shared_ptr<const engine::Clock>(&engine::Clock::System(), [](const engine::Clock*) {});
    if (options.settings) {
        settings_ = *options.settings;
        settings_.Apply(options.overrides);
    } else {
        settings_ = SdkSettings::Load(options.contentDir, options.dataDir, options.overrides);
    }
    // Without a fixed seed the run still repeats: the engine's generator is seeded.
    const std::uint32_t seed = settings_.seed ? *settings_.seed : engine_.random().generator()();
    dataDir_ = options.dataDir;

    // Everything is made aside and taken on only when all of it stands, so a failure
    // leaves the sdk unconfigured rather than half made.
    auto eventLog = std::make_unique<EventLog>(dataDir_ / EventLog::kFileName, *clock_, scheduler_);
    auto install = std::make_unique<InstallState>(dataDir_, *clock_, SdkContext::StreamRandom(seed, "install"));
    auto context =
        std::make_unique<SdkContext>(engine_, scheduler_, settings_, dataDir_, *clock_, seed, *eventLog, *install);
    // Gives the context a card from the start, so ads can show without any SetAdCard call.
    context->SetAdCard(std::make_shared<HeadlessAdCard>(scheduler_));
    auto adMediation = std::make_unique<LocalAdMediation>(*context);
    auto appOpenAds = std::make_unique<LocalAppOpenAds>(*context);
    auto remoteConfig = std::make_unique<LocalRemoteConfig>(*context);
    auto attribution = std::make_unique<LocalAttribution>(*context);
    auto messaging = std::make_unique<LocalMessaging>(*context);
    auto notifications = std::make_unique<LocalNotifications>(*context);
    auto adSurfaces = std::make_unique<LocalAdSurfaces>();
    auto haptics = std::make_unique<LocalHaptics>(engine_);
    auto analytics = std::make_unique<LocalAnalytics>(*context);

    // Moving a unique_ptr cannot throw, so this part cannot stop halfway. The objects themselves
    // stay where they are, so references the services took to *context, *eventLog or *install
    // remain valid.
    eventLog_ = std::move(eventLog);
    install_ = std::move(install);
    context_ = std::move(context);
    adMediation_ = std::move(adMediation);
    appOpenAds_ = std::move(appOpenAds);
    remoteConfig_ = std::move(remoteConfig);
    attribution_ = std::move(attribution);
    messaging_ = std::move(messaging);
    notifications_ = std::move(notifications);
    adSurfaces_ = std::move(adSurfaces);
    haptics_ = std::move(haptics);
    analytics_ = std::move(analytics);
}

void Sdk::Tick() {
    // Due timers run before the services' own ticks, which therefore see their effects in the same
    // frame.
    scheduler_.Tick(engine_.time().realtimeSinceStartupAsDouble());
    if (!configured()) return;
    appOpenAds_->Tick();
    notifications_->Tick();
}

SdkContext& Sdk::Context() const {
    if (!context_) throw SdkError("sdk: used before Sdk::Configure");
    return *context_;
}

AdMediation& Sdk::adMediation() { return Need(adMediation_); }
AppOpenAds& Sdk::appOpenAds() { return Need(appOpenAds_); }
RemoteConfig& Sdk::remoteConfig() { return Need(remoteConfig_); }
Analytics& Sdk::analytics() { return Need(analytics_); }
Attribution& Sdk::attribution() { return Need(attribution_); }
Messaging& Sdk::messaging() { return Need(messaging_); }
Notifications& Sdk::notifications() { return Need(notifications_); }
AdSurfaces& Sdk::adSurfaces() { return Need(adSurfaces_); }
Haptics& Sdk::haptics() { return Need(haptics_); }

LocalAdMediation& Sdk::localAdMediation() { return Need(adMediation_); }
LocalAppOpenAds& Sdk::localAppOpenAds() { return Need(appOpenAds_); }
LocalRemoteConfig& Sdk::localRemoteConfig() { return Need(remoteConfig_); }
LocalAnalytics& Sdk::localAnalytics() { return Need(analytics_); }
LocalAttribution& Sdk::localAttribution() { return Need(attribution_); }
LocalMessaging& Sdk::localMessaging() { return Need(messaging_); }
LocalNotifications& Sdk::localNotifications() { return Need(notifications_); }
LocalAdSurfaces& Sdk::localAdSurfaces() { return Need(adSurfaces_); }
LocalHaptics& Sdk::localHaptics() { return Need(haptics_); }

// A null card puts a fresh headless one back, so the context is not handed an empty pointer.
void Sdk::SetAdCard(std::shared_ptr<AdCard> card) {
    if (!card) card = std::make_shared<HeadlessAdCard>(scheduler_);
    Context().SetAdCard(std::move(card));
}

// Unlike the accessors this may be asked before Configure; the answer is then false.
bool Sdk::fullScreenAdUp() const { return context_ && context_->adCardsUp() > 0; }

SdkSettings& Sdk::settings() {
    // Called only for its throw when the sdk is not configured.
    Context();
    return settings_;
}

const EventLog& Sdk::eventLog() const { return Need(eventLog_); }

}  // namespace sdk
