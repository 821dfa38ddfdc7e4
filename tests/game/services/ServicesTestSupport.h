#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/core/GameEnvironment.h"
#include "game/flow/ServicesInstaller.h"
#include "game/services/AppOpenAdManager.h"
#include "sdk/core/EventLog.h"
#include "tests/sdk/SdkTestSupport.h"

namespace services_test {

using sdk_test::CertainSettings;
using sdk_test::LogCapture;
using sdk_test::TempFolder;

// The app-open manager's switches are process-wide; every test starts from the
// values the program begins with.
inline void ResetAppOpenStatics() {
    game::AppOpenAdManager::shouldShowOpenAds = true;
    game::AppOpenAdManager::shouldShowResumeAds = true;
    game::AppOpenAdManager::showedFirstOpenAd = false;
    game::AppOpenAdManager::waterfallTierCount = 3;
    game::AppOpenAdManager::tryGetAoaTime = -1;
}

// How often `part` occurs in `text`.
inline int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Certain outcomes, and a server for remote configuration (empty unless written).
inline sdk::SdkSettings Settings(const TempFolder& dir) {
    if (!std::filesystem::exists(dir / "server.json")) dir.Write("server.json", R"({"parameters": {}})");
    sdk::SdkSettings s = CertainSettings();
    s.remoteConfig.serverFile = dir / "server.json";
    return s;
}

// One start of the game's services: engine, configured sdk, the game's environment with
// the managers installed in its seams, and a switchable network.
class ServicesRun : public sdk_test::SdkRun {
public:
    ServicesRun(const std::filesystem::path& dataDir, sdk::SdkSettings settings,
                std::shared_ptr<engine::FixedClock> clock = sdk_test::MakeClock())
        : SdkRun(dataDir, std::move(settings), clock), dataDir_(dataDir) {
        ResetAppOpenStatics();
        env().clock = this->clock;
        game::ServicesInstaller::Install(env());
        engine.Subsystem<engine::Platform>().set_reachabilityProbe([this] {
            return online ? engine::InternetReachability::ReachableViaLocalAreaNetwork
                          : engine::InternetReachability::NotReachable;
        });
    }

    game::GameEnvironment& env() { return engine.Subsystem<game::GameEnvironment>(); }

    template <class T>
    T& Make(const std::string& name) {
        return engine.CreateGameObject(name).AddComponent<T>();
    }

    // Steps frames until `done` holds; the worker thread of the analytics check may need
    // a moment of wall time as well.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 400, float dt = 0.1f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Every line of the local analytics log.
    std::vector<engine::JsonValue> LogLines() const {
        std::vector<engine::JsonValue> out;
        std::ifstream in(dataDir_ / sdk::EventLog::kFileName);
        for (std::string line; std::getline(in, line);) out.push_back(engine::JsonValue::Parse(line));
        return out;
    }
    // Names of the analytics events logged, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const engine::JsonValue& l : LogLines()) {
            const engine::JsonValue* type = l.Find("type");
            if (l.Find("service")->AsString() == "analytics" && type && type->AsString() == "event")
                names.push_back(l.Find("name")->AsString());
        }
        return names;
    }

    bool online = true;

private:
    std::filesystem::path dataDir_;
};

}  // namespace services_test
