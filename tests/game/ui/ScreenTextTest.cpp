// Every screen's texts as a player reads them: inside their boxes, and standing out
// from what is behind them by at least the 4.5:1 of WCAG's normal text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/cosmetics/PopupShop.h"
#include "game/data/ConfigManager.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/RehydratePopup.h"
#include "game/popups/PopupNoInternet.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/popups/PopupTutorial.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/services/PopupConsent.h"
#include "game/services/PopupInterAdsNotif.h"
#include "game/ui/UIPanel.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextAudit.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::TextAudit;

// The first level's lobby, past the consent.
struct FirstLevel {
    // Declared before h because members are built in this order and h's initialiser already reads
    // folder.path(). On destruction the harness goes first, while the folder object is still
    // alive.
    test_support::TempFolder folder{"screen_text"};
    GameHarness h{Options(folder)};

    // Static, with the folder passed in, because it runs while h is still being built.
    static test_support::HarnessOptions Options(const test_support::TempFolder& d) {
        test_support::HarnessOptions o;
        o.dataDir = d.path();
        o.skipWaits = true;
        return o;
    }
    // Plays the start of the game by stepping it: up to 10 s for the consent popup, a second to
    // settle, a click on its button, then up to 20 s until the hunt scene is active and loading is
    // no longer shown. The checks are EXPECT because gtest's ASSERT macros return from the
    // function and cannot be used in a constructor.
    FirstLevel() {
        EXPECT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
        h.StepSeconds(1.0f);
        EXPECT_TRUE(h.Click("AgreeButton"));
        EXPECT_TRUE(
            h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown(); }, 20.0f));
        h.StepSeconds(1.0f);
    }
    engine::UISystem& ui() { return h.engine().Subsystem<engine::UISystem>(); }
    game::GameData& data() { return h.gm()->data; }
    const game::GameConfig& config() { return game::ConfigManager::Instance()->gameCfg; }
};

// One row of the walk: show brings the game into the wanted state and returns the panel to audit,
// and a null return fails the test in AuditEveryScreen.
struct ScreenCase {
    const char* name;
    std::function<game::UIPanel*(FirstLevel&)> show;
};

// Each screen the way the game shows it, in the states whose texts differ.
std::vector<ScreenCase> Screens() {
    // The order of the rows matters. They run on one FirstLevel, so what a row changes in the user
    // data, the settings or the game mode is still there for the rows after it. The "all on"
    // settings row, for instance, has to come before the one that sets both volumes to 0 and
    // haptics off.
    return {
        {"main screen", [](FirstLevel&) { return game::MainScreen::Instance.get(); }},
        // As many of the widest letter as the field takes.
        {"main screen, longest name",
         [](FirstLevel& f) {
             // Written before Show, and no later row puts the old name back.
             f.data().user.name = std::string(game::MainScreen::kNameLimit, 'W');
             return game::MainScreen::Show();
         }},
        {"leaderboard, longest name",
         [](FirstLevel& f) {
             f.data().user.name = std::string(game::MainScreen::kNameLimit, 'W');
             return game::PopupLeaderboard::Show(12);
         }},
        {"settings, all on", [](FirstLevel&) { return game::PopupSetting::Show(); }},
        {"settings, all off",
         [](FirstLevel& f) {
             f.data().setting.soundVolume = 0.0f;
             f.data().setting.musicVolume = 0.0f;
             f.data().setting.haptic = false;
             return game::PopupSetting::Show();
         }},
        {"rating, two stars",
         [](FirstLevel&) {
             game::PopupRate* rate = game::PopupRate::Show();
             // A null popup is passed on as it is, so that the caller reports it instead of this
             // line dereferencing it.
             if (rate) rate->SetStar(2);
             return rate;
         }},
        {"no ad notice",
         [](FirstLevel&) {
             return game::PopupNotification::Show("No reward video available! Try again later.", 5.0f);
         }},
        {"no money notice",
         [](FirstLevel&) { return game::PopupNotification::Show("You don't have enough money!", 5.0f); }},
        {"no internet", [](FirstLevel&) { return game::PopupNoInternet::Show(); }},
        {"consent", [](FirstLevel&) { return game::PopupConsent::Show({}); }},
        {"hunt play screen", [](FirstLevel&) { return game::PlayScreen::Show(6, false); }},
        {"range play screen", [](FirstLevel&) { return game::PlayScreen::Show(6, true); }},
        {"reload", [](FirstLevel&) { return game::PopupReload::Show(); }},
        {"water break", [](FirstLevel&) { return game::RehydratePopup::Show({}); }},
        {"role", [](FirstLevel&) { return game::RoleScreen::Show("HUNTER", engine::Color(0.9f, 0.3f, 0.2f), {}); }},
        {"victory", [](FirstLevel&) { return game::VictoryScreen::Show(160); }},
        {"lose", [](FirstLevel&) { return game::LoseScreen::Show(); }},
        {"new map", [](FirstLevel& f) { return game::PopupUnlockMap::Show(f.config().mapCfgGroup.mapConfigs.at(1)); }},
        {"gun progress",
         [](FirstLevel& f) {
             // Without a config for this gun there is nothing to pass to Show, and the null result
             // makes the row fail in the caller.
             auto cfg = f.config().gunSkinConfigGroup.GetSkinConfig(game::GunSkin::Sniper3);
             return cfg ? game::UnlockGunScreen::Show(*cfg, {}) : nullptr;
         }},
        {"gun won", [](FirstLevel&) { return game::PopupGunReward::Show(game::GunSkin::Smg2); }},
        {"inter notice", [](FirstLevel&) { return game::PopupInterAdsNotif::Show({}, 3); }},
        {"shop", [](FirstLevel&) { return game::PopupShop::Show(); }},
        {"daily reward", [](FirstLevel&) { return game::PopupDailyReward::Show(); }},
        {"lucky wheel", [](FirstLevel&) { return game::PopupLuckyWheel::Show(); }},
        {"online gift", [](FirstLevel&) { return game::PopupOnlineReward::Show(); }},
        {"offline gift", [](FirstLevel&) { return game::PopupOfflineReward::Show(); }},
        {"leaderboard", [](FirstLevel&) { return game::PopupLeaderboard::Show(12); }},
        {"chest room",
         [](FirstLevel& f) -> game::UIPanel* {
             // The keys are filled to the maximum before the room opens. Show's result serves only
             // as a yes or no here, so the panel itself is taken from Instance.
             f.data().user.SetKeyCount(game::PopupChestRoom::kMaxKeys);
             return game::PopupChestRoom::Show() ? game::PopupChestRoom::Instance.get() : nullptr;
         }},
        {"tutorial", [](FirstLevel&) { return game::PopupTutorial::Show(); }},
        {"hide lose",
         [](FirstLevel& f) {
             // Hide mode is not put back in this row; the next one sets its own mode and ends in
             // Hunt.
             f.h.gm()->currentGameMode = game::GameMode::Hide;
             return game::LoseScreen::Show();
         }},
        {"range lose",
         [](FirstLevel& f) {
             // Mode and flag are both set before Show and reset as soon as it returns. Only Show
             // itself runs in the bonus state; the frames stepped afterwards and the audit already
             // run in Hunt mode.
             f.h.gm()->currentGameMode = game::GameMode::Bonus;
             f.h.gm()->isBonusLevel = true;
             game::UIPanel* lose = game::LoseScreen::Show();
             f.h.gm()->currentGameMode = game::GameMode::Hunt;
             f.h.gm()->isBonusLevel = false;
             return lose;
         }},
    };
}

// Shows every screen in turn and lists what `audit` finds on each.
void AuditEveryScreen(const std::function<std::vector<TextAudit::Finding>(engine::UISystem&)>& audit) {
    FirstLevel f;
    for (const ScreenCase& c : Screens()) {
        SCOPED_TRACE(c.name);
        game::UIPanel* panel = c.show(f);
        // Ends the whole walk, not just this row, since the lines below need a panel: rows after a
        // failed one are not audited.
        ASSERT_NE(panel, nullptr);
        // The audit reads the screen after 1.5 s of stepped time, not in the state of its first
        // frame.
        f.h.StepSeconds(1.5f);
        const auto found = audit(f.ui());
        EXPECT_TRUE(found.empty()) << TextAudit::Describe(found);
        // The audit covers the whole UI system, so a panel left open would have its texts checked
        // again under the next row's name. The main screen is the exception and stays open under
        // the rows that follow.
        if (panel != game::MainScreen::Instance.get()) panel->Close();
        f.h.StepSeconds(1.0f);
    }
}

// Each of the two tests builds its own FirstLevel, so the names, settings and modes changed by the
// rows start afresh.
TEST(ScreenText, EveryScreenKeepsItsTextsInsideTheirBoxes) {
    AuditEveryScreen([](engine::UISystem& ui) { return TextAudit::Overflowing(ui); });
}

TEST(ScreenText, EveryScreenShowsItsTextsAtFourAndAHalfToOneOrMore) {
    AuditEveryScreen([](engine::UISystem& ui) { return TextAudit::LowContrast(ui); });
}

}  // namespace
