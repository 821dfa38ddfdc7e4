// Farm's hide level played from the save through the real game with a
// player's taps only: the main screen, the role screen, the pose and colour
// screen, the bot hunter's hunt, and the result with its way on. A hider
// dressed as the spot asks is never found and wins; one dressed in nothing
// that fits is always found, sees the bullet come and plays the level again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBrain.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/data/ConfigManager.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/data/LevelConfig.h"
#include "game/hide/BotHunter.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PoseSelectButton.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Character.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiPanelType.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using test_support::GameHarness;
using test_support::TempFolder;

// Farm's fourth level: the first hide level of the plan.
constexpr int kHideLevel = 4;

using test_support::Showing;

// The centre of `object` when a press there reaches it (nothing in front).
std::optional<engine::Vector2> Reachable(GameHarness& h, const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    engine::UISystem& ui = h.engine().Subsystem<engine::UISystem>();
    ui.UpdateLayout();
    const engine::Vector2 centre = object.GetComponent<engine::RectTransform>()->worldRect().center();
    const std::vector<engine::RaycastResult> hits = ui.RaycastAll(centre);
    if (hits.empty() || !hits.front().gameObject) return std::nullopt;
    const engine::GameObject& front = *hits.front().gameObject.get();
    if (&front != &object && !front.transform().IsChildOf(object.transform())) return std::nullopt;
    return centre;
}

template <class T>
bool In(const std::vector<std::shared_ptr<const T>>& list, const std::shared_ptr<const T>& item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

// The first button of a row that a press reaches and whose choice is (or is
// not) among `fits`.
template <class Button, class Fits, class Config>
Button* Choice(GameHarness& h, const std::vector<engine::Ref<Button>>& row, const Fits& fits, bool fitting,
               Config config) {
    for (const engine::Ref<Button>& b : row)
        if (b && b->Button() && In(fits, config(*b)) == fitting && Reachable(h, b->Button()->gameObject()))
            return b.get();
    return nullptr;
}

// A fresh save moved on to the hide level. `hiddenBefore`: the player has
// been through a hide level, so the select screen's tutorial is over.
struct HideRun {
    TempFolder data{"hidelevel"};
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
    std::unique_ptr<GameHarness> h;

    explicit HideRun(bool hiddenBefore, int money = 0) {
        {
            engine::PlayerPrefs prefs(data.path());
            game::GameData record(*clock);
            record.user.isConsentUpdated = true;
            record.user.level = kHideLevel;
            // Today's daily prize is taken: the lobby opens no popup by itself.
            record.user.lastDailyRewardClaimTime = clock->Now();
            record.user.money = money;
            record.user.showHideTut = !hiddenBefore;
            EXPECT_TRUE(game::Database::SaveData(prefs, record, *clock));
        }
        test_support::HarnessOptions o;
        o.dataDir = data.path();
        o.clock = clock;
        o.skipWaits = true;
        // Ads grant their rewards at once: the same screens, less waiting.
        o.adsOff = true;
        h = std::make_unique<GameHarness>(std::move(o));
    }

    bool AtMainScreen() {
        return h->activeScene() == SceneIndex::HideGameplay && !h->LoadingShown() &&
               Showing(game::MainScreen::Instance) && game::HideGameController::Instance &&
               h->ScreenPointOf("MainScreen/StartButton").has_value();
    }

    // The plan's hider count of the current level.
    int PlannedHiders() {
        const game::ConfigManager* cfg = game::ConfigManager::Instance();
        if (!cfg || !h->gm()) return -1;
        int previous = 0;
        game::LevelConfig level;
        cfg->gameCfg.mapCfgGroup.GetMapConfig(h->gm()->data.user.level, previous, level);
        return level.hiderCount;
    }

    // Play on the main screen; the role screen says who the player is and
    // closes by itself; the pose and colour screen follows only once it has.
    void PlayToTheSelectScreen() {
        ASSERT_TRUE(h->StepUntil([&] { return AtMainScreen(); }, 30.0f));
        ASSERT_TRUE(h->Click("MainScreen/StartButton"));
        ASSERT_TRUE(h->StepUntil([] { return Showing(game::RoleScreen::Instance) != nullptr; }, 3.0f));
        game::RoleScreen& role = *game::RoleScreen::Instance;
        ASSERT_TRUE(role.roleText);
        EXPECT_EQ(role.roleText->text(), "You are hider!");
        EXPECT_FALSE(Showing(game::CharacterPoseSelectScreen::Instance)) << "the role screen comes first";
        ASSERT_TRUE(h->StepUntil([] { return Showing(game::CharacterPoseSelectScreen::Instance) != nullptr; },
                                 game::RoleScreen::kShowSeconds + 3.0f));
        EXPECT_FALSE(Showing(game::RoleScreen::Instance)) << "the select screen opens once the role screen has closed";
        game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
        ASSERT_EQ(select.CurrentCharacter(), game::HideGameController::Instance->PlayerCharacter());
        EXPECT_FALSE(select.PoseButtons().empty());
        EXPECT_FALSE(select.MaterialButtons().empty());
        EXPECT_FALSE(h->ScreenPointOf("CharacterPoseSelectScreen/HideButton")) << "nothing chosen yet";
    }

    // Taps a pose and a colour that fit the spot (or that fit nothing), then hide.
    void DressAndHide(bool fitting) {
        game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
        game::Character& player = *select.CurrentCharacter();
        game::PoseSelectButton* pose = nullptr;
        ASSERT_TRUE(h->StepUntil(
            [&] {
                pose = Choice(*h, select.PoseButtons(), player.FitPoseConfigs(), fitting,
                              [](const game::PoseSelectButton& b) { return b.PoseConfig(); });
                return pose != nullptr;
            },
            3.0f))
            << (fitting ? "no fitting pose a finger can reach" : "every pose on the screen fits");
        h->Click(*Reachable(*h, pose->Button()->gameObject()));
        EXPECT_EQ(player.PoseConfig(), pose->PoseConfig());

        game::MaterialSelectButton* colour = nullptr;
        ASSERT_TRUE(h->StepUntil(
            [&] {
                colour = Choice(*h, select.MaterialButtons(), player.FitMaterialConfigs(), fitting,
                                [](const game::MaterialSelectButton& b) { return b.MaterialConfig(); });
                return colour != nullptr;
            },
            3.0f))
            << (fitting ? "no fitting colour a finger can reach" : "every colour on the screen fits");
        h->Click(*Reachable(*h, colour->Button()->gameObject()));
        EXPECT_EQ(player.MaterialConfig(), colour->MaterialConfig());
        EXPECT_TRUE(pose->IsSelected());
        EXPECT_TRUE(colour->IsSelected());

        ASSERT_TRUE(
            h->StepUntil([&] { return h->ScreenPointOf("CharacterPoseSelectScreen/HideButton").has_value(); }, 3.0f));
        ASSERT_TRUE(h->Click("CharacterPoseSelectScreen/HideButton"));
        ASSERT_TRUE(h->StepUntil([] { return Showing(game::HidePlayScreen::Instance) != nullptr; }, 3.0f));
        EXPECT_TRUE(game::HideGameController::Instance->IsHunting());
        EXPECT_FALSE(Showing(game::CharacterPoseSelectScreen::Instance));
    }

    // Taps a result screen's button once a finger can reach it (it shows late).
    void Tap(const char* path, float wait) {
        ASSERT_TRUE(h->StepUntil([&] { return h->ScreenPointOf(path).has_value(); }, wait)) << path;
        ASSERT_TRUE(h->Click(path)) << path;
    }
};

TEST(HideLevel, FittingPoseAndColourSurviveEveryShotAndWinTheHundred) {
    constexpr int kStartMoney = 40;
    HideRun run(false, kStartMoney);
    GameHarness& h = *run.h;
    ASSERT_NO_FATAL_FAILURE(run.PlayToTheSelectScreen());
    game::HideGameController& round = *game::HideGameController::Instance;
    EXPECT_EQ(round.MapName(), "Farm");
    const int hiders = run.PlannedHiders();
    ASSERT_GE(hiders, 2);
    EXPECT_EQ(static_cast<int>(round.BotCharacters().size()) + 1, hiders) << "the player's hider and the bots";

    // A fresh save: the tutorial's dimming hints come first and let only
    // their own choice through, which must be one that fits.
    game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
    ASSERT_TRUE(h.StepUntil([&] { return select.tutFade && select.tutFade->gameObject().activeInHierarchy(); },
                            game::CharacterPoseSelectScreen::kTutDelay + 1.0f));
    ASSERT_NO_FATAL_FAILURE(run.DressAndHide(true));
    const engine::Ref<game::Character> player(round.PlayerCharacter());

    // The hunt: one shot at every hider, the player's last; none finds the player.
    game::BotHunter& hunter = *round.Hunter();
    int shots = 0;
    bool wasShooting = false, banner = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (hunter.IsShooting && !wasShooting) ++shots;
            wasShooting = hunter.IsShooting;
            const game::HidePlayScreen* play = Showing(game::HidePlayScreen::Instance);
            if (play && play->winText && play->winText->gameObject().activeInHierarchy()) {
                if (!banner) {
                    EXPECT_FALSE(round.IsHunting());
                    const auto* words = play->winText->gameObject().GetComponentInChildren<engine::Text>();
                    EXPECT_EQ(words ? words->text() : std::string("no text"), "YOU SURVIVED!");
                }
                banner = true;
            }
            EXPECT_FALSE(Showing(game::LoseScreen::Instance));
            return Showing(game::VictoryScreen::Instance) != nullptr;
        },
        120.0f));
    EXPECT_EQ(shots, hiders);
    EXPECT_TRUE(banner) << "the win banner comes before the victory screen";
    EXPECT_FALSE(round.IsPlayerKilled());
    EXPECT_TRUE(player) << "the player's hider is still there";

    game::VictoryScreen& victory = *game::VictoryScreen::Instance;
    EXPECT_EQ(victory.reward(), 100);
    ASSERT_TRUE(victory.rewardValue);
    EXPECT_EQ(victory.rewardValue->text(), "100");

    // Farm's last win opens the next map: its popup comes over the screen.
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(game::UiPanelType::PopupUnlockMap); }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(run.Tap("PopupUnlockMap/OkButton", 3.0f));
    EXPECT_TRUE(victory.isNextMapUnlocked());

    // The plain claim pays the hundred; the map is complete, so the bonus range
    // comes before the next numbered level (a gun unlock may come between).
    ASSERT_NO_FATAL_FAILURE(run.Tap("VictoryScreen/ClaimButton", game::VictoryScreen::kClaimButtonDelay + 2.0f));
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (Showing(game::UnlockGunScreen::Instance) && h.ScreenPointOf("UnlockGunScreen/RefuseButton"))
                h.Click("UnlockGunScreen/RefuseButton");
            return h.activeScene() == SceneIndex::BonusGameplay && !h.LoadingShown();
        },
        30.0f));
    EXPECT_EQ(h.Money(), kStartMoney + 100);
    ASSERT_NE(h.gm(), nullptr);
    EXPECT_TRUE(h.gm()->isBonusLevel);
    EXPECT_EQ(h.gm()->currentGameMode, game::GameMode::Bonus);
    EXPECT_EQ(h.gm()->data.user.level, kHideLevel) << "the bonus level is played between two numbered levels";

    h.Quit();
    const auto saved = h.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.money, kStartMoney + 100);
    EXPECT_EQ(saved->user.level, kHideLevel);
    EXPECT_FALSE(saved->user.showHideTut) << "hiding once ends the tutorial for good";
}

TEST(HideLevel, ChoicesThatFitNothingAreShotWithTheBulletCameraThenRetryReplaysTheHideLevel) {
    HideRun run(true);
    GameHarness& h = *run.h;
    ASSERT_NO_FATAL_FAILURE(run.PlayToTheSelectScreen());
    const engine::Ref<game::HideGameController> first(game::HideGameController::Instance.get());
    game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
    h.StepSeconds(game::CharacterPoseSelectScreen::kTutDelay + 0.2f);
    EXPECT_FALSE(select.tutFade && select.tutFade->gameObject().activeInHierarchy()) << "the tutorial is over";
    ASSERT_NO_FATAL_FAILURE(run.DressAndHide(false));

    game::HideGameController& round = *first;
    const engine::Ref<game::Character> player(round.PlayerCharacter());
    ASSERT_TRUE(player);
    const engine::Vector3 playerAt = player->Transform().position();
    const engine::CameraBrain* brain = h.engine().FindObjectOfType<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);

    // The shot that finds the player: the view rides the bullet to the hider.
    game::Bullet* bullet = nullptr;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            EXPECT_FALSE(Showing(game::VictoryScreen::Instance));
            bullet = h.engine().FindObjectOfType<game::Bullet>();
            return bullet && bullet->model && bullet->model->activeInHierarchy();
        },
        90.0f))
        << "no bullet flew at the player";
    ASSERT_TRUE(bullet->vCam);
    h.StepSeconds(0.3f);
    EXPECT_EQ(brain->activeVirtualCamera(), bullet->vCam.get()) << "the view is on the bullet's camera";
    const float gapBefore = (bullet->transform().position() - playerAt).magnitude();
    h.StepSeconds(0.5f);
    const float gapAfter = (bullet->transform().position() - playerAt).magnitude();
    EXPECT_LT(gapAfter, gapBefore) << "the bullet flies at the player";
    EXPECT_TRUE(round.IsPlayerKilled());

    ASSERT_TRUE(h.StepUntil(
        [&] {
            const game::HidePlayScreen* play = Showing(game::HidePlayScreen::Instance);
            EXPECT_FALSE(play && play->winText && play->winText->gameObject().activeInHierarchy()) << "no win banner";
            EXPECT_FALSE(Showing(game::VictoryScreen::Instance));
            return Showing(game::LoseScreen::Instance) != nullptr;
        },
        game::HideGameController::kLoseDelay + game::BotHunter::kBulletTime + 5.0f));

    // Retry: the same level, in hide mode again, on a new round.
    ASSERT_NO_FATAL_FAILURE(run.Tap("LoseScreen/RetryButton", game::LoseScreen::kRetryButtonDelay + 2.0f));
    ASSERT_TRUE(h.StepUntil([&] { return !first && run.AtMainScreen(); }, 30.0f));
    ASSERT_NE(h.gm(), nullptr);
    EXPECT_EQ(h.gm()->data.user.level, kHideLevel);
    EXPECT_FALSE(h.gm()->isBonusLevel);
    EXPECT_EQ(h.gm()->currentGameMode, game::GameMode::Hide);
    game::HideGameController& again = *game::HideGameController::Instance;
    EXPECT_EQ(again.MapName(), "Farm");
    ASSERT_NE(again.PlayerCharacter(), nullptr);
    EXPECT_FALSE(again.IsPlayerKilled());
    EXPECT_EQ(static_cast<int>(again.BotCharacters().size()) + 1, run.PlannedHiders());
    // And it plays as a hide level: the role screen names the hider again.
    ASSERT_NO_FATAL_FAILURE(run.PlayToTheSelectScreen());
}

}  // namespace
