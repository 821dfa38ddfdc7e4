#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/ConfigManager.h"
#include "game/flow/ServicesInstaller.h"
#include "game/services/AdManager.h"
#include "game/services/GameServices.h"
#include "game/services/PopupConsent.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UIPanel.h"
#include "sdk/Sdk.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/core/EventLog.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/sdk/SdkTestSupport.h"

namespace progression_test {

struct Options {
    // The level plan and the rest; the real content when empty.
    std::optional<game::GameContent> content;
    // The phone services behind the managers (ads fill at once, analytics come up).
    bool services = true;
    // Share of rewarded ads the player closes before the reward.
    double rewardedCloseEarly = 0.0;

    static Options WithContent(game::GameContent c) {
        Options o;
        o.content = std::move(c);
        return o;
    }
    static Options NoServices() {
        Options o;
        o.services = false;
        return o;
    }
    static Options RewardedClosedEarly() {
        Options o;
        o.rewardedCloseEarly = 1.0;
        return o;
    }
};

// The whole game started over a fresh data folder, with its services, past the
// point where every kind of ad has loaded. The gameplay scenes have no round
// controller here: panels are shown the way the round controllers show them.
class Game {
public:
    static constexpr float kStep = flow_test::Launch::kStep;

    explicit Game(Options options = {}) : launch_(dir_.path(), std::move(options.content)) {
        // The panels are shown here the way the rounds show them: the gameplay
        // scenes stay empty shells with no round of their own.
        for (game::SceneIndex scene :
             {game::SceneIndex::HuntGameplay, game::SceneIndex::HideGameplay, game::SceneIndex::BonusGameplay})
            launch_.engine.scenes().Register(static_cast<int>(scene), std::string(engine::EnumName(scene)),
                                             &game::GameScenes::BuildGameplay);
        launch_.services().initRoundController = [](game::GameMode, const game::MapConfigGroup&) {};
        if (options.services) {
            dir_sdk_ = dir_.path() / "sdk";
            std::filesystem::create_directories(dir_sdk_);
            std::ofstream(dir_sdk_ / "server.json") << R"({"parameters": {}})";
            sdk::SdkSettings settings = sdk_test::CertainSettings();
            settings.remoteConfig.serverFile = dir_sdk_ / "server.json";
            settings.appOpen.ad.fill = 0.0;
            settings.ads.rewarded.closeEarlyRate = options.rewardedCloseEarly;
            sdk::SdkOptions so;
            so.dataDir = dir_sdk_;
            so.settings = settings;
            so.clock = flow_test::TestClock();
            launch_.engine.Subsystem<sdk::Sdk>().Configure(std::move(so));
            game::ServicesInstaller::Install(launch_.env());
        }
        // Online whatever the machine running the tests says.
        launch_.engine.Subsystem<engine::Platform>().set_reachabilityProbe(
            [] { return engine::InternetReachability::ReachableViaLocalAreaNetwork; });
        launch_.LoadSplash();
        launch_.Step();
        // A first run asks for consent before anything loads.
        if (game::PopupConsent* consent = game::PopupConsent::Instance.get()) consent->OnConsentUpdate(true);
        launch_.StepSeconds(2.5f);
        if (options.services) {
            // The analytics check answers on a worker thread.
            for (int i = 0; i < 400 && !AnalyticsUp(); ++i) {
                launch_.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_TRUE(AnalyticsUp());
            // Remote values arrive after that; a test that switches ads must not be overruled by them later.
            for (int i = 0; i < 400 && !RemoteConfigReady(); ++i) launch_.Step();
            EXPECT_TRUE(RemoteConfigReady());
        }
        EXPECT_NE(gm(), nullptr);
    }

    flow_test::Launch& launch() { return launch_; }
    engine::Engine& engine() { return launch_.engine; }
    game::GameManager* gm() { return launch_.gm(); }
    game::UserData& user() { return launch_.gm()->data.user; }
    game::GUIManager& gui() { return *game::GUIManager::Instance(); }
    game::EventGlobalManager& hub() { return *game::EventGlobalManager::Instance(); }
    game::AdManager& ads() { return *game::AdManager::Instance(); }
    const game::GameConfig& config() { return game::ConfigManager::Instance()->gameCfg; }
    void SetAdsEnabled(bool on) { game::RemoteConfigManager::Instance()->shouldShowAds = on; }

    void Step(int frames = 1) { launch_.Step(frames); }
    void StepSeconds(float seconds) { launch_.StepSeconds(seconds); }
    // Frames until no full-screen ad covers the game (its clocks stand still under one).
    void StepPastAds() {
        for (int i = 0; i < 2000 && engine().Subsystem<sdk::Sdk>().fullScreenAdUp(); ++i) launch_.Step();
    }
    void Press(engine::Vector2 at = {20.0f, 20.0f}) {
        engine::Input& input = engine().Subsystem<engine::Input>();
        input.QueuePointerDown(at);
        Step();
        input.QueuePointerUp(at);
        Step();
    }

    bool ShowingPopup(const game::UIPanel* panel) {
        for (game::UIPanel* p : gui().showingPopups())
            if (p == panel) return true;
        return false;
    }

    // Full-screen ads shown on `placement` so far.
    int Shows(const std::string& placement) {
        int n = 0;
        for (const auto& s : engine().Subsystem<sdk::Sdk>().localAdMediation().shows())
            if (s.placement == placement) ++n;
        return n;
    }
    int AllShows() { return static_cast<int>(engine().Subsystem<sdk::Sdk>().localAdMediation().shows().size()); }

    // The "level" parameter of every analytics event that ends in `_name`, in order.
    std::vector<std::string> LevelEvents(const std::string& name, const std::string& param = "level") {
        std::vector<std::string> out;
        std::ifstream in(dir_sdk_ / sdk::EventLog::kFileName);
        for (std::string line; std::getline(in, line);) {
            const engine::JsonValue json = engine::JsonValue::Parse(line);
            const engine::JsonValue* service = json.Find("service");
            const engine::JsonValue* type = json.Find("type");
            const engine::JsonValue* event = json.Find("name");
            if (!service || service->AsString() != "analytics" || !type || type->AsString() != "event" || !event)
                continue;
            const std::string n = event->AsString();
            const std::string suffix = "_" + name;
            if (n.size() < suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
            const engine::JsonValue* params = json.Find("params");
            const engine::JsonValue* value = params ? params->Find(param) : nullptr;
            out.push_back(value ? value->AsString() : std::string());
        }
        return out;
    }

    engine::AudioRecorder& Sounds() { return *engine().Subsystem<engine::AudioSystem>().recorder(); }

private:
    static bool RemoteConfigReady() {
        game::RemoteConfigManager* rc = game::RemoteConfigManager::Instance();
        return rc && rc->isReady;
    }
    static bool AnalyticsUp() {
        game::GameServices* gs = game::GameServices::Instance();
        return gs && gs->FirebaseInited();
    }

    flow_test::TempDir dir_;
    std::filesystem::path dir_sdk_;
    flow_test::Launch launch_;
};

inline bool Active(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
inline bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace progression_test
