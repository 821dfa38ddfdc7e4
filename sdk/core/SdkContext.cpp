/*
 * Gives the services one way to the main thread, the timers, the offline state and seeded random
 * rolls, mostly by forwarding to the engine and the scheduler. Ad cards add state of their own: a
 * shared count of open cards decides whether engine time is frozen.
 */
#include "sdk/core/SdkContext.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "sdk/ads/AdCard.h"
#include "sdk/core/SdkScheduler.h"

namespace sdk {

SdkContext::SdkContext(engine::Engine& engine, SdkScheduler& scheduler, SdkSettings& settings,
                       std::filesystem::path dataDir, const engine::Clock& clock, std::uint32_t seed,
                       EventLog& eventLog, InstallState& install)
    : engine_(engine),
      queue_(engine.Subsystem<engine::MainThreadQueue>()),
      scheduler_(scheduler),
      settings_(settings),
      dataDir_(std::move(dataDir)),
      clock_(clock),
      seed_(seed),
      eventLog_(eventLog),
      install_(install) {}

void SdkContext::Post(std::function<void()> action) { queue_.Post(std::move(action)); }

void SdkContext::After(double seconds, std::function<void()> action) { scheduler_.After(seconds, std::move(action)); }

void SdkContext::ShowAdCard(const AdCardRequest& request, std::function<void(AdCardResult)> closed) {
    engine::Time& time = engine_.time();
    ++*cardsUp_;
    time.set_frozen(true);
    // A card must have been set before this call. The count went up first, so a card that closes
    // inside Show still balances it. With two cards up, closing one leaves the count at 1 and time
    // frozen; closing the other thaws it, and only then does `closed` run.
    adCard_->Show(request, [&time, count = cardsUp_, closed = std::move(closed)](AdCardResult result) {
        --*count;
        time.set_frozen(*count > 0);
        if (closed) closed(result);
    });
}

bool SdkContext::offline() const {
    if (settings_.offline) return true;
    const engine::Platform* platform = engine_.FindSubsystem<engine::Platform>();
    return platform != nullptr && platform->offline();
}

engine::Random SdkContext::StreamRandom(std::uint32_t seed, std::string_view stream) {
    // FNV-1a: the same stream name gives the same generator on every build.
    std::uint32_t hash = 2166136261u;
    for (char c : stream) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The standard fixes how seed_seq mixes its input, so one seed and name give the same value
    // with any library.
    std::seed_seq seq{seed, hash};
    std::uint32_t mixed = 0;
    seq.generate(&mixed, &mixed + 1);
    return engine::Random(mixed);
}

bool SdkContext::Roll(engine::Random& random, double rate) {
    const float draw = random.value();
    // The end rates are settled without the draw, so a rate of 1 succeeds whatever was drawn.
    if (rate <= 0.0) return false;
    if (rate >= 1.0) return true;
    return static_cast<double>(draw) < rate;
}

double SdkContext::Between(engine::Random& random, double min, double max) {
    return min + (max - min) * static_cast<double>(random.value());
}

}  // namespace sdk
