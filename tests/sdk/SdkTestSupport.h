#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/text/FixedClock.h"
#include "sdk/Sdk.h"
#include "sdk/core/SdkSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace sdk_test {

// The shared scratch folder and log capture.
using test_support::LogCapture;
using test_support::TempFolder;

// Settings that make every outcome certain and every delay short and round.
inline sdk::SdkSettings CertainSettings(std::uint32_t seed = 1) {
    sdk::SdkSettings s;
    s.seed = seed;
    s.ads.initDelay = 0.5;
    for (sdk::AdFormatSettings* f : {&s.ads.rewarded, &s.ads.interstitial, &s.ads.banner}) {
        f->fill = 1.0;
        f->loadDelay = 1.0;
        f->showSeconds = 3.0;
    }
    s.appOpen.initDelay = 0.5;
    s.appOpen.ad.fill = 1.0;
    s.appOpen.ad.loadDelay = 1.0;
    s.appOpen.ad.showSeconds = 2.0;
    return s;
}

// 2025-06-01 12:00:00 UTC, in a zone at UTC+9.
inline std::shared_ptr<engine::FixedClock> MakeClock() {
    return std::make_shared<engine::FixedClock>(engine::DateTime(2025, 6, 1, 12, 0, 0), 9 * 3600);
}

// One "run" of the game: an engine and its configured sdk on a data folder.
class SdkRun {
public:
    SdkRun(const std::filesystem::path& dataDir, sdk::SdkSettings settings,
           std::shared_ptr<engine::FixedClock> clock = MakeClock(), engine::EngineOptions engineOptions = {})
        : engine(engineOptions), sdk(engine.Subsystem<sdk::Sdk>()), clock(std::move(clock)) {
        sdk::SdkOptions options;
        options.dataDir = dataDir;
        options.settings = std::move(settings);
        options.clock = this->clock;
        sdk.Configure(std::move(options));
    }

    void Step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    // Steps until `seconds` of engine time have passed (frames of `dt`).
    void StepFor(double seconds, float dt = 0.1f) {
        const double end = engine.time().realtimeSinceStartupAsDouble() + seconds - 1e-6;
        while (engine.time().realtimeSinceStartupAsDouble() < end) engine.Step(dt);
    }
    double now() { return engine.time().realtimeSinceStartupAsDouble(); }

    engine::Engine engine;
    sdk::Sdk& sdk;
    std::shared_ptr<engine::FixedClock> clock;
};

}  // namespace sdk_test
