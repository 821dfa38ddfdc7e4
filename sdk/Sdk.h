#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/EngineSubsystem.h"
#include "sdk/SdkOptions.h"
#include "sdk/core/SdkScheduler.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Clock;
class Engine;
}  // namespace engine

namespace sdk {

class AdCard;
class AdMediation;
class AdSurfaces;
class Analytics;
class AppOpenAds;
class Attribution;
class EventLog;
class Haptics;
class InstallState;
class LocalAdMediation;
class LocalAdSurfaces;
class LocalAnalytics;
class LocalAppOpenAds;
class LocalAttribution;
class LocalHaptics;
class LocalMessaging;
class LocalNotifications;
class LocalRemoteConfig;
class Messaging;
class Notifications;
class RemoteConfig;
class SdkContext;

// The phone platform's services, played locally: `engine.Subsystem<sdk::Sdk>()`, then
// Configure once with the data folder and settings. The game talks to the interfaces;
// tests and recorders may look at the local implementations behind them.
//
// Every service's callbacks reach the game on the main thread through the engine's
// MainThreadQueue, at the start of a frame after the call that caused them; only the
// analytics dependency check's continuation runs on a worker thread. Timed behaviour
// (load delays, ad cards, fetches) follows engine real time, ticked at the start of
// each frame.
class Sdk final : public engine::EngineSubsystem {
public:
    explicit Sdk(engine::Engine& engine);
    ~Sdk() override;

    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    // Reads the settings and the state files and makes the services. Throws SdkError when
    // called twice or when the data folder cannot be used, engine::ContentError for a
    // bad settings file.
    void Configure(SdkOptions options);
    bool configured() const { return context_ != nullptr; }

    // Each throws SdkError before Configure.
    AdMediation& adMediation();
    AppOpenAds& appOpenAds();
    RemoteConfig& remoteConfig();
    Analytics& analytics();
    Attribution& attribution();
    Messaging& messaging();
    Notifications& notifications();
    AdSurfaces& adSurfaces();
    Haptics& haptics();

    LocalAdMediation& localAdMediation();
    LocalAppOpenAds& localAppOpenAds();
    LocalRemoteConfig& localRemoteConfig();
    LocalAnalytics& localAnalytics();
    LocalAttribution& localAttribution();
    LocalMessaging& localMessaging();
    LocalNotifications& localNotifications();
    LocalAdSurfaces& localAdSurfaces();
    LocalHaptics& localHaptics();

    // The window's card presenter replaces the headless one; shows already on screen
    // finish with the card they started with.
    void SetAdCard(std::shared_ptr<AdCard> card);
    // A full-screen ad (rewarded, interstitial or app-open) covers the game now.
    bool fullScreenAdUp() const;
    // Live settings: changes between frames apply to the next requests (main thread).
    // The remote-config overrides and the seed are taken at Configure.
    SdkSettings& settings();
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const EventLog& eventLog() const;
    SdkScheduler& scheduler() { return scheduler_; }

private:
    void Tick();
    SdkContext& Context() const;

    engine::Engine& engine_;
    SdkScheduler scheduler_;
    std::shared_ptr<const engine::Clock> clock_;
    SdkSettings settings_;
    std::filesystem::path dataDir_;
    std::unique_ptr<EventLog> eventLog_;
    std::unique_ptr<InstallState> install_;
    std::unique_ptr<SdkContext> context_;
    std::unique_ptr<LocalAdMediation> adMediation_;
    std::unique_ptr<LocalAppOpenAds> appOpenAds_;
    std::unique_ptr<LocalRemoteConfig> remoteConfig_;
    std::unique_ptr<LocalAttribution> attribution_;
    std::unique_ptr<LocalMessaging> messaging_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<LocalAdSurfaces> adSurfaces_;
    std::unique_ptr<LocalHaptics> haptics_;
    // Last: its continuations may use every other service, so it goes (and joins) first.
    std::unique_ptr<LocalAnalytics> analytics_;
};

}  // namespace sdk
