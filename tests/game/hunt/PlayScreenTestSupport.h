/*
 * Drives the hunt's play screen in tests without loading a level. The PlayRun constructor fills
 * the environment, loads Splash and steps time until the services, the remote configuration and
 * the ads are ready, then adds a round controller on an object of its own. Show writes the user
 * record, opens the screen and puts counting lambdas in place of the hunter's two hooks. Fire
 * plays one shot through the screen and then runs the completion callback that the shoot hook
 * kept, so the test decides when a shot ends and, through nextShotIsLast, what it reports.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/ConfigManager.h"
#include "game/flow/GameScenes.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/PlayScreen.h"
#include "game/services/AdManager.h"
#include "game/services/GameServices.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/QoButton.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace playscreen_test {

using game::PlayScreen;
using services_test::TempFolder;

constexpr float kDt = 0.1f;

inline bool Active(const engine::GameObject* go) { return go && go->activeSelf(); }
inline bool Active(const engine::Ref<engine::GameObject>& go) { return Active(go.get()); }
inline bool Shown(const engine::Ref<game::QoButton>& button) { return button && Active(&button->gameObject()); }

// The persistent half of the game (Splash: hub, configuration, panels, audio,
// the services over the local SDK) with the consent gate left shut, so no
// level loads: the play screen is driven alone, over a bare round controller
// and a stand-in for the hunter.
class PlayRun : public services_test::ServicesRun {
public:
    explicit PlayRun(const TempFolder& dir) : ServicesRun(dir.path(), services_test::Settings(dir)) {
        env().prefs = std::make_shared<engine::PlayerPrefs>(dir.path());
        env().contentDir = flow_test::ContentDir();
        env().content = std::make_shared<const game::GameContent>(flow_test::RealContent());
        env().services.initAppOpenAds = {};
        env().services.showConsent = [](std::function<void()>) {};
        game::GameScenes::RegisterAll(engine);
        engine.scenes().LoadScene(static_cast<int>(game::SceneIndex::Splash));
        Step(1, kDt);
        // Instance() is asked for only after Splash has loaded and one step has run, because the
        // pointers here and below are used straight away with no null check.
        game::GameServices* services = game::GameServices::Instance();
        StepUntil([services] { return services->FirebaseInited(); }, 400, kDt);
        game::RemoteConfigManager* remote = game::RemoteConfigManager::Instance();
        StepUntil([remote] { return remote->fetcheCompleted(); }, 400, kDt);
        ads = game::AdManager::Instance();
        ads->Init();
        StepFor(2.5, kDt);  // every ad kind loaded
        controller = &engine.CreateGameObject("HuntGameController").AddComponent<game::HuntGameController>();
    }

    game::GameManager& gm() { return *game::GameManager::Instance(); }
    game::UserData& user() { return gm().data.user; }
    game::ConfigManager& cfg() { return *game::ConfigManager::Instance(); }
    engine::Input& input() { return engine.Subsystem<engine::Input>(); }
    sdk::LocalAdMediation& mediation() { return sdk.localAdMediation(); }
    void SetInterval(float seconds) { game::RemoteConfigManager::Instance()->interAdsShowInterval = seconds; }

    // A level on `level`, the scan tutorial still to come or not.
    PlayScreen& Show(int hiders, int level = 3, bool showScanTut = false, bool bonus = false) {
        // The record is written before the screen opens, so the level and the tutorial flag are
        // already in place when PlayScreen::Show runs.
        user().level = level;
        user().showScanTut = showScanTut;
        PlayScreen* screen = PlayScreen::Show(hiders, bonus);
        EXPECT_NE(screen, nullptr);
        screen->aimHunter = [this] { ++aims; };
        // The two results travel at different times: isLast is answered through the reference
        // before the hook returns, while onComplete is only stored and runs later, from Fire. The
        // lambdas capture this, so the run has to outlive any call the screen makes to them.
        screen->shootHunter = [this](std::function<void()> onComplete, bool& isLast) {
            ++shots;
            isLast = nextShotIsLast;
            shotComplete = std::move(onComplete);
        };
        return *screen;
    }
    // Press and release, then the hunter's camera hold ends.
    void Fire(PlayScreen& screen) {
        screen.StartAiming();
        screen.StopAiming();
        // The member is emptied before the callback runs. A callback that starts another shot can
        // therefore store a new completion without losing it, and a later Fire that produces no
        // shot does not run the old one again.
        if (shotComplete) std::exchange(shotComplete, {})();
    }
    void Seconds(double seconds) { StepFor(seconds, kDt); }

    int ShowsOf(const std::string& placement) const {
        // mediation() is not const, hence the cast; the list of shows is only read.
        const auto& shows = const_cast<PlayRun*>(this)->mediation().shows();
        return static_cast<int>(
            std::count_if(shows.begin(), shows.end(), [&](const auto& s) { return s.placement == placement; }));
    }

    // The first skin of the catalogue with that bullet bonus.
    game::GunSkin SkinWithBonus(int bonus) {
        for (const game::GunSkinConfig& c : cfg().gameCfg.gunSkinConfigGroup.skinConfigs)
            if (c.bulletBonus == bonus) return c.id;
        // ADD_FAILURE marks the test failed but does not stop it, so a skin still has to be
        // returned.
        ADD_FAILURE() << "no skin with bullet bonus " << bonus;
        return game::GunSkin::Sniper1;
    }

    game::AdManager* ads = nullptr;
    game::HuntGameController* controller = nullptr;
    int aims = 0;
    int shots = 0;
    bool nextShotIsLast = false;
    std::function<void()> shotComplete;
};

}  // namespace playscreen_test
