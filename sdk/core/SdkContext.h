#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Random.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Clock;
class Engine;
class MainThreadQueue;
}  // namespace engine

namespace sdk {

class AdCard;
struct AdCardRequest;
enum class AdCardResult;
class EventLog;
class InstallState;
class SdkScheduler;

// What every local service shares: the engine's queue, the sdk's timers and settings,
// the data folder and its files, the clock, the seed and the ad card presenter.
// Owned by Sdk, which outlives the services made with it.
class SdkContext {
public:
    SdkContext(engine::Engine& engine, SdkScheduler& scheduler, SdkSettings& settings, std::filesystem::path dataDir,
               const engine::Clock& clock, std::uint32_t seed, EventLog& eventLog, InstallState& install);

    engine::Engine& engine() { return engine_; }
    SdkScheduler& scheduler() { return scheduler_; }
    // Read live, so a test or harness may change behaviour between frames (main thread).
    const SdkSettings& settings() const { return settings_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const engine::Clock& clock() const { return clock_; }
    EventLog& eventLog() { return eventLog_; }
    InstallState& install() { return install_; }

    // Hands `action` to the main thread; it runs at the start of the next frame. Any thread.
    void Post(std::function<void()> action);
    // `action` on the main thread after `seconds` of engine real time. Any thread.
    void After(double seconds, std::function<void()> action);

    // Network requests fail: the settings or the platform (--offline) say so. Main thread.
    bool offline() const;

    // A generator of its own for each named stream of rolls, so one service's calls
    // never shift another's outcomes.
    engine::Random MakeRandom(std::string_view stream) const { return StreamRandom(seed_, stream); }
    static engine::Random StreamRandom(std::uint32_t seed, std::string_view stream);
    std::uint32_t seed() const { return seed_; }
    // True with probability `rate`; always takes one draw, so a change of rate leaves
    // the later rolls where they were.
    static bool Roll(engine::Random& random, double rate);
    // Uniform in [min, max].
    static double Between(engine::Random& random, double min, double max);

    // The card presenter of the moment; a show keeps the one it started with.
    std::shared_ptr<AdCard> adCard() const { return adCard_; }
    void SetAdCard(std::shared_ptr<AdCard> card) { adCard_ = std::move(card); }
    // Puts a full-screen ad on the card of the moment. While any card is up the engine's
    // game clocks stand still, as a phone stops the game under a full-screen ad.
    void ShowAdCard(const AdCardRequest& request, std::function<void(AdCardResult)> closed);
    // Full-screen cards up now, through ShowAdCard.
    int adCardsUp() const { return *cardsUp_; }

private:
    engine::Engine& engine_;
    engine::MainThreadQueue& queue_;
    SdkScheduler& scheduler_;
    SdkSettings& settings_;
    std::filesystem::path dataDir_;
    const engine::Clock& clock_;
    std::uint32_t seed_;
    EventLog& eventLog_;
    InstallState& install_;
    std::shared_ptr<AdCard> adCard_;
    // Shared with the closing callbacks, which the card may keep past this context.
    std::shared_ptr<int> cardsUp_ = std::make_shared<int>(0);
};

}  // namespace sdk
