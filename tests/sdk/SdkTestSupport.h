#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/FixedClock.h"
#include "sdk/Sdk.h"
#include "sdk/core/SdkSettings.h"

namespace sdk_test {

// A scratch folder, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hidehunt-sdk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Lines(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Names in the folder that start with `prefix`.
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            const std::string n = entry.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        return names;
    }

private:
    std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, message});
        });
    }
    ~LogCapture() { engine::Log::SetSink(previous_); }

    bool Has(engine::LogLevel level, const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (const auto& [l, m] : lines_)
            if (l == level && m.find(part) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const auto& [l, m] : lines_) text += m + "\n";
        return text;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
    engine::Log::Sink previous_;
};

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
