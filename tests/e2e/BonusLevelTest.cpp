// The bonus shooting range played through the real game: the range of the plan
// loads with its targets, the play screen counts them and their bullets, every
// target falls to the hunter's shots and the victory screen pays what they
// were worth; the claim moves the record on to the next numbered level.
//
// The view is turned onto a target through HunterCameraControl::InitRot (the
// seam the range's picture test uses too) instead of a finger drag; the aim
// button is pressed and released by the pointer as a player does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusGameController.h"
#include "game/bonus/RangeTargetTemplate.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/data/ConfigManager.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/Target.h"
#include "game/progression/MainScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using test_support::GameHarness;
using test_support::TempFolder;

// Farm's last level: the map it completes opens the range.
constexpr int kMapsLastLevel = 4;

using test_support::Showing;

// The middle of a target's bull.
engine::Vector3 BullOf(const game::Target& target) {
    const auto* range = target.gameObject().GetComponent<game::ShootingRangeTarget>();
    const engine::Transform* bull = range && range->targetTrans
                                        ? range->targetTrans->Find(std::string(game::RangeTargetTemplate::kPivotName) +
                                                                   "/" + game::RangeTargetTemplate::kCentreName)
                                        : nullptr;
    return bull ? bull->position() : target.transform().position();
}

// Turns the hunter's view straight onto `point`.
void LookAt(game::HunterCameraControl& control, engine::Vector3 point) {
    const engine::Vector3 d = (point - control.transform().position()).normalized();
    control.InitRot({-std::asin(d.y) * engine::Mathf::Rad2Deg, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0.0f});
}

struct RangeRun {
    TempFolder data{"bonuslevel"};
    std::shared_ptr<engine::FixedClock> clock = std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
    std::unique_ptr<GameHarness> h;

    explicit RangeRun(int money) {
        {
            engine::PlayerPrefs prefs(data.path());
            game::GameData record(*clock);
            record.user.isConsentUpdated = true;
            record.user.level = kMapsLastLevel;
            // Today's daily prize is taken: the lobby opens no popup by itself.
            record.user.lastDailyRewardClaimTime = clock->Now();
            record.user.money = money;
            record.user.showHideTut = false;
            EXPECT_TRUE(game::Database::SaveData(prefs, record, *clock));
        }
        test_support::HarnessOptions o;
        o.dataDir = data.path();
        o.clock = clock;
        o.skipWaits = true;
        o.adsOff = true;
        h = std::make_unique<GameHarness>(std::move(o));
    }

    // The numbered level comes up first; the flag the victory screen sets after
    // a completed map (kept by a retry) sends the game to the range.
    bool ToTheRange() {
        if (!h->StepUntil([&] { return h->activeScene() == SceneIndex::HideGameplay && !h->LoadingShown(); }, 30.0f))
            return false;
        h->gm()->isBonusLevel = true;
        h->gm()->LoadLevel();
        return h->StepUntil(
            [&] {
                return h->activeScene() == SceneIndex::BonusGameplay && !h->LoadingShown() &&
                       game::BonusGameController::Instance && h->ScreenPointOf("MainScreen/StartButton");
            },
            30.0f);
    }

    bool ReadyToAim() {
        game::PlayScreen* screen = Showing(game::PlayScreen::Instance);
        game::HunterCameraControl* control = game::HunterCameraControl::Instance.get();
        if (!screen || !control || !screen->touchpad) return false;
        const engine::GameObject* aim = screen->touchpad->aimButton.get();
        return control->canControl && screen->touchpad->allowAim && aim && aim->activeInHierarchy() &&
               !control->IsAiming() && h->TopPopup() == nullptr;
    }

    // Into the scope on the target, then the finger lifts: the shot.
    void ShootAt(const engine::Ref<game::Target>& target) {
        game::HunterCameraControl& control = *game::HunterCameraControl::Instance;
        game::PlayScreen& screen = *game::PlayScreen::Instance;
        const engine::Vector2 aim =
            screen.touchpad->aimButton->GetComponent<engine::RectTransform>()->worldRect().center();
        LookAt(control, BullOf(*target));
        h->Press(aim);
        ASSERT_TRUE(h->StepUntil([&] { return control.IsAiming(); }, 1.0f));
        h->StepSeconds(0.4f);
        // A sliding target has moved on meanwhile.
        LookAt(control, BullOf(*target));
        h->Step();
        LookAt(control, BullOf(*target));
        h->Release(aim);
    }
};

TEST(BonusLevel, TheRangeCountsItsTargetsAndBulletsAndPaysTheSumOfEveryTargetShot) {
    constexpr int kStartMoney = 25;
    RangeRun run(kStartMoney);
    GameHarness& h = *run.h;
    ASSERT_TRUE(run.ToTheRange());
    ASSERT_NE(h.gm(), nullptr);
    EXPECT_EQ(h.gm()->currentGameMode, game::GameMode::Bonus);

    const game::ConfigManager& cfg = *game::ConfigManager::Instance();
    const int targetCount = cfg.gameCfg.mapCfgGroup.bonusLevelConfig.targetCount;
    ASSERT_GT(targetCount, 1);
    game::BonusGameController& round = *game::BonusGameController::Instance;
    ASSERT_NE(round.CurrentMap(), nullptr);
    ASSERT_EQ(static_cast<int>(round.Targets().size()), targetCount) << "the range has the plan's targets";
    for (const auto& t : round.Targets()) EXPECT_TRUE(t && t->gameObject().activeInHierarchy());

    ASSERT_TRUE(h.Click("MainScreen/StartButton"));
    ASSERT_TRUE(h.StepUntil([&] { return run.ReadyToAim(); }, 20.0f));
    game::PlayScreen& screen = *game::PlayScreen::Instance;
    EXPECT_EQ(static_cast<int>(screen.hiderStatuses().size()), targetCount) << "one icon per target";
    int bulletBonus = 0;
    if (const auto skin = cfg.gameCfg.gunSkinConfigGroup.GetSkinConfig(h.gm()->data.user.CurrentGunSkin()))
        bulletBonus = skin->bulletBonus;
    EXPECT_EQ(screen.totalBulletCount(), targetCount + bulletBonus + 3);
    EXPECT_EQ(screen.currentBulletCount(), screen.totalBulletCount());
    ASSERT_TRUE(screen.bulletText);
    EXPECT_EQ(screen.bulletText->text(), "x" + std::to_string(screen.totalBulletCount()));
    EXPECT_TRUE(screen.bonusMapTut && screen.bonusMapTut->activeInHierarchy()) << "the range's own hint";

    // Worth is settled on the targets' first frame, long past now.
    int worth = 0;
    std::vector<engine::Ref<game::Target>> targets(round.Targets().begin(), round.Targets().end());
    for (const auto& t : targets) {
        EXPECT_GT(t->rewardValue, 0);
        worth += t->rewardValue;
    }

    for (const engine::Ref<game::Target>& target : targets) {
        if (!target || round.Targets().empty()) break;
        bool standing = false;
        for (const auto& t : round.Targets()) standing = standing || t == target;
        if (!standing) continue;  // fell to an earlier shot through it
        SCOPED_TRACE("target " + target->gameObject().name());
        const bool last = round.Targets().size() == 1u;
        ASSERT_TRUE(h.StepUntil([&] { return run.ReadyToAim(); }, 10.0f));
        const std::size_t before = round.Targets().size();
        const int bullets = screen.currentBulletCount();
        ASSERT_NO_FATAL_FAILURE(run.ShootAt(target));
        EXPECT_LT(round.Targets().size(), before) << "the shot missed";
        if (!last) {
            EXPECT_EQ(screen.currentBulletCount(), bullets - 1);
            EXPECT_EQ(static_cast<int>(round.Targets().size()), screen.hiderAliveCount());
        }
    }
    ASSERT_TRUE(round.Targets().empty());
    EXPECT_EQ(round.TotalReward(), worth);

    // The finishing bullet, the pause, then the victory screen with the sum.
    ASSERT_TRUE(h.StepUntil([] { return Showing(game::VictoryScreen::Instance) != nullptr; },
                            3.0f + game::BonusGameController::kVictoryDelay + 3.0f));
    game::VictoryScreen& victory = *game::VictoryScreen::Instance;
    EXPECT_EQ(victory.reward(), worth);
    ASSERT_TRUE(victory.rewardValue);
    ASSERT_LT(worth, 1000) << "the check below reads the plain number";
    EXPECT_EQ(victory.rewardValue->text(), std::to_string(worth));

    ASSERT_TRUE(h.StepUntil([&] { return h.ScreenPointOf("VictoryScreen/ClaimButton").has_value(); },
                            game::VictoryScreen::kClaimButtonDelay + 2.0f));
    ASSERT_TRUE(h.Click("VictoryScreen/ClaimButton"));
    // After the range the numbered levels go on: the next map's first hunt.
    ASSERT_TRUE(h.StepUntil(
        [&] {
            if (Showing(game::UnlockGunScreen::Instance) && h.ScreenPointOf("UnlockGunScreen/RefuseButton"))
                h.Click("UnlockGunScreen/RefuseButton");
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown();
        },
        30.0f));
    EXPECT_FALSE(h.gm()->isBonusLevel);
    EXPECT_EQ(h.Money(), kStartMoney + worth);
    h.Quit();
    const auto saved = h.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.level, kMapsLastLevel + 1);
    EXPECT_EQ(saved->user.money, kStartMoney + worth);
}

}  // namespace
