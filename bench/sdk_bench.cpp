#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/text/FixedClock.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace {

struct SdkScratch {
    std::filesystem::path path;
    engine::Engine engine;
    sdk::Sdk& sdk;

    SdkScratch() : sdk(engine.Subsystem<sdk::Sdk>()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hidehunt-sdk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        sdk::SdkOptions options;
        options.dataDir = path;
        sdk::SdkSettings settings;
        settings.seed = 1;
        options.settings = settings;
        options.clock = std::make_shared<engine::FixedClock>(engine::DateTime(2025, 6, 1, 12, 0, 0));
        sdk.Configure(options);
    }
    ~SdkScratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// One analytics event with a parameter: validated, made into a JSON line and appended
// with one write call, which is the cost the game pays per logged event.
void BM_SdkAnalyticsLogEvent(benchmark::State& state) {
    SdkScratch s;
    sdk::Analytics& analytics = s.sdk.analytics();
    for (auto _ : state) analytics.LogEvent("qoPrototype_LevelPass", "level", "12_Bonus");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_SdkAnalyticsLogEvent)->Unit(benchmark::kMicrosecond);

// The pacing readers look up remote values every frame.
void BM_SdkRemoteConfigGetValue(benchmark::State& state) {
    SdkScratch s;
    sdk::RemoteConfig& rc = s.sdk.remoteConfig();
    rc.SetDefaultsAsync({{"InterAdsCooldown", 15.0}, {"AdsEnabled", true}, {"WaterfallTierCount", 3LL}}, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(rc.GetValue("InterAdsCooldown").LongValue());
}
BENCHMARK(BM_SdkRemoteConfigGetValue);

// A frame of the sdk with ads loading and retrying: the tick over pending timers.
void BM_SdkFrameWithPendingLoads(benchmark::State& state) {
    SdkScratch s;
    sdk::AdMediation& ads = s.sdk.adMediation();
    ads.Init("bench-key");
    for (int i = 0; i < 10; ++i) s.engine.Step(0.1f);
    for (auto _ : state) {
        ads.LoadInterstitial();
        ads.LoadRewardedVideo();
        s.engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SdkFrameWithPendingLoads)->Unit(benchmark::kMicrosecond);

}  // namespace
