// The lucky wheel: its dealing, its draw, the turn that stops on the drawn
// segment, the free-spin clock, the progress bar and what a spin pays and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameEnvironment.h"
#include "game/core/Utils.h"
#include "game/data/GunSkinConfigGroup.h"
#include "game/progression/PopupGunReward.h"
#include "game/rewards/LuckyWheelButton.h"
#include "game/rewards/LuckyWheelProgress.h"
#include "game/rewards/LuckyWheelProgressReward.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/WheelItem.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::GunSkin;
using game::PopupLuckyWheel;
using game::WheelItem;
using progression_test::Active;
using progression_test::Game;

// The authored wheel: freeSpinInterval 14400 and these amounts.
const std::vector<int> kWheelMoney{50, 100, 150, 200, 300, 400, 500, 1000};

// A fixed starting moment plus an offset, so the clock cases do not depend on the time at which
// the tests run.
engine::DateTime At(int second) { return engine::DateTime(2025, 6, 1, 12, 0, 0).AddSeconds(second); }

// Counts how often the gift segment is drawn and gathers the other results in a set, which shows
// whether each of the remaining seven can be reached.
TEST(LuckyWheelDraw, GiftRateDecidesHowOftenTheGiftSegmentComesUp) {
    struct Case {
        float giftRate;
        int giftIndex;
        double lo, hi;  // share of gift landings over the draws
    };
    // At 50 % over 4000 draws the standard deviation is about 0.008, so 0.46 to 0.54 is some five
    // deviations each way. Gift indices 0 and 7 are the two ends of the wheel, where leaving the
    // gift out of the other results could slip by one.
    const Case cases[] = {{0.0f, 3, 0.0, 0.0}, {100.0f, 5, 0.999, 1.0}, {50.0f, 0, 0.46, 0.54}, {50.0f, 7, 0.46, 0.54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.giftRate) + "% at " + std::to_string(c.giftIndex));
        engine::Random random(1234u);
        constexpr int kDraws = 4000;
        int gifts = 0;
        std::set<int> others;
        for (int i = 0; i < kDraws; ++i) {
            const int k = PopupLuckyWheel::DrawResult(random, c.giftIndex, c.giftRate);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 8);
            if (k == c.giftIndex)
                ++gifts;
            else
                others.insert(k);
        }
        const double share = static_cast<double>(gifts) / kDraws;
        EXPECT_GE(share, c.lo);
        EXPECT_LE(share, c.hi);
        // Every other segment can come up when the gift does not.
        if (c.giftRate < 100.0f) {
            // At 50 % around 2000 draws fall on the seven other segments, near 286 each, so a
            // segment absent from the set is one the draw cannot reach.
            EXPECT_EQ(others.size(), 7u);
        }
    }
}

TEST(LuckyWheelDraw, TheTurnStopsWithTheDrawnSegmentUnderThePointer) {
    // Segment k sits 45 x k degrees counter-clockwise of the pointer.
    EXPECT_FLOAT_EQ(PopupLuckyWheel::StopAngle(0, 5), -1800.0f);
    // Whole turns come first, then the segment's own angle: 5 x 360 + 3 x 45 = 1935, negative
    // because the wheel turns clockwise.
    EXPECT_FLOAT_EQ(PopupLuckyWheel::StopAngle(3, 5), -1935.0f);
    EXPECT_FLOAT_EQ(PopupLuckyWheel::StopAngle(7, 7), -2835.0f);
    for (int k = 0; k < 8; ++k)
        for (int turns = 5; turns <= 7; ++turns) {
            // The angle is negated first because fmod keeps the sign of its dividend. For segment
            // 3 after five turns, 1935 leaves 135 = 45 x 3, whatever the number of whole turns.
            const float rest = std::fmod(-PopupLuckyWheel::StopAngle(k, turns), 360.0f);
            EXPECT_FLOAT_EQ(rest, 45.0f * static_cast<float>(k)) << k << " after " << turns;
        }
}

// The remaining time is the interval less the whole seconds passed. It is not held at zero, so an
// overdue spin gives a negative number.
TEST(LuckyWheelClock, RemainTimeCountsDownAndSurvivesAnAbsencePastThe32BitRange) {
    struct Case {
        engine::DateTime last;
        engine::DateTime now;
        int interval;
        int remain;
    };
    // With an interval of 300, 299 s leave 1 and 301 s leave -1. An absence of 2147483648 s, one
    // more than an int holds, is counted as INT_MAX, the same as 2147483647 s. Without that limit
    // the conversion to int would go wrong for a save that has never spun.
    const Case cases[] = {
        {At(0), At(299), 300, 1},
        {At(0), At(300), 300, 0},
        {At(0), At(301), 300, -1},
        {At(0), At(0).AddMilliseconds(299'900), 300, 1},  // part seconds are dropped
        // A new save's "never": far more seconds than an int holds, counted as the largest.
        {engine::DateTime::MinValue(), At(0), 14400, 14400 - INT_MAX},
        {At(0), At(0).AddSeconds(2147483648.0), 300, 300 - INT_MAX},
        {At(0), At(0).AddSeconds(2147483647.0), 300, 300 - INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PopupLuckyWheel::GetRemainTime(c.last, c.now, c.interval), c.remain)
            << (c.now - c.last) << " s after";
}

class LuckyWheelPopup : public ::testing::Test {
protected:
    Game g;

    // The null check is an EXPECT because GoogleTest's ASSERT macros can only be used in functions
    // that return void. The 0.6 s let the popup open before a test touches it.
    PopupLuckyWheel* Open() {
        PopupLuckyWheel* wheel = PopupLuckyWheel::Show();
        EXPECT_NE(wheel, nullptr);
        g.StepSeconds(0.6f);
        return wheel;
    }
    // With both wheel skins owned no segment holds a skin, so value() is the prize wherever the
    // wheel stops and the money can be checked exactly.
    void OwnAllWheelSkins() {
        for (const auto& cfg : g.config().gunSkinConfigGroup.skinConfigs)
            if (cfg.unlockType == game::UnlockType::LuckyWheel) g.user().gunSkinUnlockedMap[cfg.id] = true;
    }
    // Keeps the catalogue order, which is the order in which the wheel offers its skins.
    std::vector<GunSkin> WheelSkins() {
        std::vector<GunSkin> out;
        for (const auto& cfg : g.config().gunSkinConfigGroup.skinConfigs)
            if (cfg.unlockType == game::UnlockType::LuckyWheel) out.push_back(cfg.id);
        return out;
    }
    // Spins for free and lets the turn end.
    void FreeSpin(PopupLuckyWheel& wheel) {
        // The earliest possible time makes the free spin overdue. It is set before UpdateSpinBtn
        // so that the button is refreshed from the new time, and the 5.5 s outlast the five-second
        // turn.
        g.user().lastFreeSpinTime = engine::DateTime::MinValue();
        wheel.UpdateSpinBtn();
        wheel.FreeSpin();
        g.StepSeconds(5.5f);
    }
};

TEST_F(LuckyWheelPopup, SegmentsDealMoneyWithoutRepeatsAndTheFirstMissingWheelSkin) {
    const std::vector<GunSkin> skins = WheelSkins();
    ASSERT_EQ(skins.size(), 2u) << "the shipped catalogue has two wheel skins";
    struct Case {
        int owned;  // wheel skins already owned, in catalogue order
        bool gift;
    };
    // The cases build on each other: skins marked as owned in one stay owned in the next, so the
    // count may only grow.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.owned);
        for (int i = 0; i < c.owned; ++i) g.user().gunSkinUnlockedMap[skins[static_cast<std::size_t>(i)]] = true;
        // Several openings for each case, since a single deal could miss a repeated amount by
        // luck.
        for (int opening = 0; opening < 5; ++opening) {
            PopupLuckyWheel* wheel = Open();
            ASSERT_EQ(wheel->wheelItems.size(), 8u);
            std::multiset<int> money;
            int gifts = 0;
            for (std::size_t i = 0; i < wheel->wheelItems.size(); ++i) {
                const WheelItem* item = wheel->wheelItems[i].get();
                if (item->type == 1) {
                    ++gifts;
                    EXPECT_EQ(static_cast<int>(i), wheel->giftRewardIndex());
                    // The skins before index c.owned are the owned ones, so the first missing skin
                    // is the one at that index: skins[0] with none owned, skins[1] with one.
                    EXPECT_EQ(item->rewardSkin(), skins[static_cast<std::size_t>(c.owned)]);
                    EXPECT_TRUE(Active(item->gift.get()));
                    EXPECT_FALSE(Active(item->coin.get()));
                } else {
                    money.insert(item->value());
                    EXPECT_EQ(item->valueText->text(), game::Utils::ToFormatString(item->value()));
                }
            }
            EXPECT_EQ(gifts, c.gift ? 1 : 0);
            // The wheel has eight segments and eight authored amounts. With a gift one amount is
            // left out; without it all eight are dealt.
            EXPECT_EQ(money.size(), c.gift ? 7u : 8u);
            for (int v : money) {
                EXPECT_EQ(money.count(v), 1u) << v << " repeats";
                EXPECT_NE(std::find(kWheelMoney.begin(), kWheelMoney.end(), v), kWheelMoney.end());
            }
            wheel->Close();
            g.StepSeconds(0.6f);
        }
    }
}

TEST_F(LuckyWheelPopup, AFreeSpinTurnsFiveSecondsStopsOnItsSegmentThenPaysAndSaves) {
    OwnAllWheelSkins();
    PopupLuckyWheel* wheel = Open();
    EXPECT_TRUE(wheel->spinBtn->interactable()) << "a new save's free spin is ready";
    EXPECT_EQ(wheel->spinBtnLabel->text(), "Spin");
    const int before = g.user().money;
    wheel->FreeSpin();
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->spinBtn->interactable());
    // Half a second short of the full turn, the last moment worth testing for an early payout. The
    // next second carries the wheel past its end.
    g.StepSeconds(4.5f);
    EXPECT_EQ(g.user().money, before) << "nothing is paid while the wheel turns";
    g.StepSeconds(1.0f);
    EXPECT_FALSE(wheel->isSpinning());
    const int k = wheel->resultIndex();
    ASSERT_GE(k, 0);
    const int prize = wheel->wheelItems[static_cast<std::size_t>(k)]->value();
    EXPECT_EQ(g.user().money, before + prize);
    const float z = wheel->spin->localEulerAngles().z;
    // Turns the resting angle back into a segment. Segment 3 rests at -135 degrees, which is also
    // 225: 360 - 225 = 135 = 45 x 3. The outer fmod brings segment 0 from 360 back to 0.
    EXPECT_NEAR(std::fmod(360.0f - z, 360.0f), 45.0f * static_cast<float>(k), 0.05f);

    const auto saved = g.launch().Stored();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.money, before + prize);
    // The save must hold the prize, the progress and the time of the spin together; without the
    // time, a restart would offer the free spin again.
    EXPECT_EQ(saved->user.luckyWheelProgress, 1);
    EXPECT_EQ(saved->user.lastFreeSpinTime, g.user().lastFreeSpinTime);
    EXPECT_GT(saved->user.lastFreeSpinTime, engine::DateTime::MinValue());

    // The free spin is spent: the button counts down the interval.
    wheel->UpdateSpinBtn();
    EXPECT_FALSE(wheel->spinBtn->interactable());
    EXPECT_EQ(wheel->spinBtnLabel->text(), game::Utils::ToTimeFormat(14400));
    wheel->FreeSpin();
    EXPECT_FALSE(wheel->isSpinning()) << "no second free spin";
}

// Two ways to leave during a turn: Close is put off until the prize is paid, while OnDisappear
// cannot wait and has to pay on the spot.
TEST_F(LuckyWheelPopup, ClosingMidTurnWaitsForThePrizeAndAnyTakeDownPaysIt) {
    OwnAllWheelSkins();
    PopupLuckyWheel* wheel = Open();
    const int before = g.user().money;
    wheel->FreeSpin();
    g.StepSeconds(1.0f);
    wheel->Close();
    g.StepSeconds(1.0f);
    EXPECT_TRUE(g.ShowingPopup(wheel)) << "the close button waits for the turn";
    // Six seconds after the spin began, so the turn is over. The prize is read here, before the
    // delayed close removes the popup in the following second.
    g.StepSeconds(4.0f);
    EXPECT_FALSE(wheel->isSpinning());
    const int prize = wheel->wheelItems[static_cast<std::size_t>(wheel->resultIndex())]->value();
    EXPECT_EQ(g.user().money, before + prize);
    g.StepSeconds(1.0f);
    EXPECT_FALSE(g.ShowingPopup(wheel));
    EXPECT_EQ(PopupLuckyWheel::Instance.get(), nullptr);

    // The panel manager taking the popup down mid-turn still pays.
    g.user().lastFreeSpinTime = engine::DateTime::MinValue();
    wheel = Open();
    const int money = g.user().money;
    wheel->FreeSpin();
    g.StepSeconds(0.5f);
    // Called directly after half a second of turning. The segment is already drawn by then, so the
    // result can be paid without the rest of the turn, and the payment must also reach the save.
    wheel->OnDisappear();
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(g.user().money, money + wheel->wheelItems[static_cast<std::size_t>(wheel->resultIndex())]->value());
    EXPECT_EQ(g.launch().Stored()->user.money, g.user().money);
}

TEST_F(LuckyWheelPopup, WinningTheSkinUnlocksEquipsCelebratesAndTheNextOpeningOffersTheNextSkin) {
    const std::vector<GunSkin> skins = WheelSkins();
    PopupLuckyWheel* wheel = Open();
    // Set on the open popup before the spin, so the draw is certain to land on the gift segment.
    wheel->giftRate = 100.0f;
    FreeSpin(*wheel);
    ASSERT_EQ(wheel->resultIndex(), wheel->giftRewardIndex());
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[skins[0]]);
    EXPECT_EQ(g.user().CurrentGunSkin(), skins[0]);
    EXPECT_TRUE(g.launch().Stored()->user.gunSkinUnlockedMap[skins[0]]);
    EXPECT_TRUE(g.ShowingPopup(game::PopupGunReward::Instance.get()));
    wheel->Close();
    g.StepSeconds(1.0f);
    // Segments are dealt when the popup opens, so the skin just won makes way for the next one
    // only now.
    wheel = Open();
    EXPECT_EQ(wheel->wheelItems[static_cast<std::size_t>(wheel->giftRewardIndex())]->rewardSkin(), skins[1]);
}

// The popup keeps a gift index even when no skin is left. The draw still lands there at 100 %, but
// the segment is an ordinary money one (type 0) and pays its amount.
TEST_F(LuckyWheelPopup, AllSkinsOwnedTheGiftIndexPaysItsMoney) {
    OwnAllWheelSkins();
    PopupLuckyWheel* wheel = Open();
    wheel->giftRate = 100.0f;
    const int before = g.user().money;
    FreeSpin(*wheel);
    ASSERT_EQ(wheel->resultIndex(), wheel->giftRewardIndex());
    const WheelItem& item = *wheel->wheelItems[static_cast<std::size_t>(wheel->resultIndex())];
    EXPECT_EQ(item.type, 0);
    EXPECT_EQ(g.user().money, before + item.value());
}

TEST_F(LuckyWheelPopup, ProgressRunsToTenPaysItsMilestonesOnceAndStartsOverAtOne) {
    OwnAllWheelSkins();
    PopupLuckyWheel* wheel = Open();
    wheel->giftRate = 0.0f;
    game::LuckyWheelProgress& bar = *wheel->luckyWheelProgress;
    ASSERT_EQ(bar.rewardMap.size(), 3u);
    EXPECT_EQ(bar.progressTxt->text(), "Progress: 0/10");
    // The authored milestones: 3, 6 and 10 spins pay 500, 1,000 and 1,500.
    const std::map<int, int> milestone{{3, 500}, {6, 1000}, {10, 1500}};
    // Ten spins fill the bar and the eleventh shows what follows: progress goes to 1, not 0 or 11.
    for (int spin = 1; spin <= 11; ++spin) {
        SCOPED_TRACE(spin);
        const int before = g.user().money;
        FreeSpin(*wheel);
        const int p = spin == 11 ? 1 : spin;
        EXPECT_EQ(g.user().luckyWheelProgress, p);
        EXPECT_EQ(bar.progressTxt->text(), "Progress: " + std::to_string(p) + "/10");
        EXPECT_FLOAT_EQ(bar.progressSlider->value(), static_cast<float>(p));
        const int prize = wheel->wheelItems[static_cast<std::size_t>(wheel->resultIndex())]->value();
        // A milestone pays only on the spin that reaches it. Spin 6 adds 1000 to the segment's
        // prize, spin 7 adds nothing.
        const int bonus = milestone.count(p) ? milestone.at(p) : 0;
        EXPECT_EQ(g.user().money, before + prize + bonus);
        EXPECT_EQ(g.launch().Stored()->user.money, g.user().money);
        // After spin 6 the marks at 3 and 6 are on and the one at 10 is off. At spin 11 progress
        // is 1, so all three must be off again for the new round.
        for (auto& [key, reward] : bar.rewardMap) EXPECT_EQ(Active(reward->claimed.get()), p >= key) << key;
    }
    // Opened again, the bar shows the saved progress.
    wheel->Close();
    g.StepSeconds(1.0f);
    wheel = Open();
    EXPECT_EQ(wheel->luckyWheelProgress->progressTxt->text(), "Progress: 1/10");
}

TEST_F(LuckyWheelPopup, AnAdSpinNeedsTheAdAndClosingAsksForTheCooldownInterstitial) {
    OwnAllWheelSkins();
    PopupLuckyWheel* wheel = Open();
    // Stamping the free spin with the present moment puts the next one a full interval away, which
    // leaves the ad as the way to spin.
    g.user().lastFreeSpinTime = g.launch().env().Clock().Now();
    const int before = g.user().money;
    wheel->SpinAds();
    EXPECT_FALSE(wheel->isSpinning()) << "the ad plays first";
    EXPECT_EQ(g.Shows("SpinLuckyWheelAds"), 1);
    g.StepSeconds(3.5f);
    EXPECT_TRUE(wheel->isSpinning());
    // A second request during the turn must not show another ad, so the count stays at one.
    wheel->SpinAds();
    EXPECT_EQ(g.Shows("SpinLuckyWheelAds"), 1) << "ignored while the wheel turns";
    g.StepSeconds(5.5f);
    const int prize = wheel->wheelItems[static_cast<std::size_t>(wheel->resultIndex())]->value();
    EXPECT_EQ(g.user().money, before + prize);
    // A spin paid for with an ad moves the progress bar just as a free one does.
    EXPECT_EQ(g.launch().Stored()->user.luckyWheelProgress, 1);

    // With no cooldown left to wait for, closing the wheel is free to show its interstitial at
    // once.
    game::RemoteConfigManager::Instance()->interAdsCooldown = 0.0f;
    wheel->Close();
    g.StepSeconds(1.0f);
    EXPECT_EQ(g.Shows("ExtraFeatureClose"), 1);
}

TEST_F(LuckyWheelPopup, TheMainScreenButtonShowsSpinWithItsBadgeOrTheCountdown) {
    engine::GameObject& holder = g.engine().CreateGameObject("Holder");
    holder.AddComponent<engine::RectTransform>();
    game::LuckyWheelButton& button = game::LuckyWheelButton::Create(holder.transform());
    g.Step();
    EXPECT_EQ(button.timer->text(), "Spin");
    EXPECT_TRUE(Active(button.notif.get()));
    g.user().lastFreeSpinTime = g.launch().env().Clock().Now();
    // Called directly so that the label changes now instead of at the button's next tick; the last
    // part of the test leaves that work to the tick.
    button.UpdateTimer();
    EXPECT_EQ(button.timer->text(), game::Utils::ToTimeFormatCompact(14400));
    EXPECT_FALSE(Active(button.notif.get()));
    // The next tick after the interval is over.
    g.user().lastFreeSpinTime = g.launch().env().Clock().Now().AddSeconds(-14401);
    // No direct update this time: 1.1 s is enough for the button's own tick to notice that the
    // interval ran out.
    g.StepSeconds(1.1f);
    EXPECT_EQ(button.timer->text(), "Spin");
    EXPECT_TRUE(Active(button.notif.get()));
}

// Headless nobody looks at the face on the main screen's button, so it is not painted
// until something reads it; then it shows the gold stud at the hub and the first
// segment at the top.
TEST_F(LuckyWheelPopup, TheWheelFaceIsPaintedOnlyWhenSomethingLooksAtIt) {
    engine::GameObject& holder = g.engine().CreateGameObject("Holder");
    holder.AddComponent<engine::RectTransform>();
    game::LuckyWheelButton::Create(holder.transform());
    g.Step();
    const auto face = PopupLuckyWheel::FaceSprite(g.engine().Subsystem<engine::UISystem>().sprites());
    ASSERT_TRUE(face && face->texture());
    const engine::Texture& picture = *face->texture();
    // Has to be checked before any pixel is read, because GetPixel is what sets off the painting.
    EXPECT_FALSE(picture.painted());
    const int mid = picture.width() / 2;
    const engine::Color hub = picture.GetPixel(mid, mid);
    EXPECT_TRUE(picture.painted());
    EXPECT_NEAR(hub.r, 1.0f, 0.01f);
    EXPECT_NEAR(hub.g, 0.9f, 0.01f);
    EXPECT_NEAR(hub.b, 0.5f, 0.01f);
    // Three quarters of the height lies halfway between the hub and the top edge, well inside the
    // first segment and clear of the gold stud.
    const engine::Color top = picture.GetPixel(mid, picture.height() * 3 / 4);
    EXPECT_NEAR(top.r, 0.98f, 0.01f);
    EXPECT_NEAR(top.g, 0.36f, 0.01f);
    EXPECT_NEAR(top.b, 0.32f, 0.01f);
}

}  // namespace
