/*
 * Checks the coin effect played when money is claimed and the counter that shows the balance. A
 * claim credits and saves the whole prize at once through the game flow link, and the coins only
 * drive the display: the counter holds back what is still in flight and counts up afterwards. The
 * tests follow this on a timeline of 60 frames a second, interrupt it by hiding the effect or the
 * counter, and also cover the vibration setting and the counter alone.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Utils.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/QoVibrate.h"
#include "sdk/Sdk.h"
#include "sdk/SdkOptions.h"
#include "sdk/haptics/LocalHaptics.h"
#include "tests/game/ui/PanelsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using game::MoneyClaimFx;
using game::MoneyTween;
using panelstest::PanelsTest;

class PanelsMoneyTest : public PanelsTest {
protected:
    PanelsMoneyTest() : canvas(engine::UIBuilder::CreateCanvas(engine, "Canvas")) {
        sdk::SdkOptions options;
        options.dataDir = dir.path();
        engine.Subsystem<sdk::Sdk>().Configure(options);

        counter = &MoneyTween::Create(canvas.transform(), "Money");
        auto& counterRect = *counter->gameObject().GetComponent<engine::RectTransform>();
        counterRect.SetAnchors({1, 1}, {1, 1});
        counterRect.set_anchoredPosition({-260, -100});
        icon = counter->transform().Find("CoinIcon");

        // The effect sits on the canvas object itself, so its child list holds the counter, the
        // three marks below and the coins, and switching the effect's object off also hides the
        // counter.
        fx = &canvas.gameObject().AddComponent<MoneyClaimFx>();
        fx->moneyIcon = icon;
        engine::RectTransform& spawn = engine::UIBuilder::CreateRect(canvas.transform(), "Spawn");
        spawn.set_anchoredPosition({0, -200});
        engine::RectTransform& lo = engine::UIBuilder::CreateRect(canvas.transform(), "ScatterMin");
        // The two corners make a 500 x 400 box centred on the spawn mark at (0, -200).
        lo.set_anchoredPosition({-250, -400});
        engine::RectTransform& hi = engine::UIBuilder::CreateRect(canvas.transform(), "ScatterMax");
        hi.set_anchoredPosition({250, 0});
        fx->spawnTrans = &spawn.transform();
        fx->minRdTrans = &lo.transform();
        fx->maxRdTrans = &hi.transform();
        Step();
    }

    const std::vector<sdk::LocalHaptics::Vibration>& Vibrations() {
        return engine.Subsystem<sdk::Sdk>().localHaptics().vibrations();
    }
    std::string Label() { return counter->moneyText->text(); }

    test_support::TempFolder dir{"panels"};
    engine::Canvas& canvas;
    MoneyTween* counter = nullptr;
    engine::Transform* icon = nullptr;
    MoneyClaimFx* fx = nullptr;
};

// Integer division gives each coin value / loops, and the last one also takes the remainder: 95
// over 10 is nine 9s and 9 + 5 = 14. For 7 over 10, the first nine coins carry 0.
TEST(PanelsMoneyShares, SharesAddUpToTheWholeAmount) {
    struct Case {
        int value;
        int loops;
        std::vector<int> shares;
    };
    const Case cases[] = {
        {95, 10, {9, 9, 9, 9, 9, 9, 9, 9, 9, 14}},
        {100, 10, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
        {7, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
        {50, 1, {50}},
        {0, 3, {0, 0, 0}},
        {9, 0, {9}},  // no coins asked for: one coin pays it all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.loops));
        const std::vector<int> shares = MoneyClaimFx::Shares(c.value, c.loops);
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.value);
    }
}

TEST_F(PanelsMoneyTest, PanelsMoneyClaimPaysAndSavesAtOnceWhileTheCounterFollowsTheCoins) {
    data.user.money = 1000;
    StepSeconds(0.3f);
    fx->ClaimMoney(95, nullptr, 10, 0.05f);
    // The whole prize is credited and saved before a single coin has landed.
    EXPECT_EQ(credits, (std::vector<int>{95}));
    // savedMoney records the balance at save time, so 1095 rather than 1000 shows that the credit
    // comes before the save.
    EXPECT_EQ(savedMoney, (std::vector<int>{1095}));
    EXPECT_EQ(data.user.money, 1095);
    EXPECT_EQ(fx->coinsInFlight(), 1);  // the first coin at once, then one every 0.05 s
    // 0.06 s rounds up to 4 frames, about 0.067 s: past the second launch at 0.05 s, before the
    // third at 0.1 s.
    StepSeconds(0.06f);
    EXPECT_EQ(fx->coinsInFlight(), 2);
    // Grow 0.3 s, scatter 0.5 s, hold 0.1 s, fly 0.5 s: nothing lands before 1.4 s,
    // and the counter still shows the old balance.
    StepSeconds(1.3f);
    // 82 frames, or 1.37 s, have passed. All ten coins were launched by 0.45 s and none has
    // landed.
    EXPECT_EQ(Label(), "1,000");
    EXPECT_EQ(fx->coinsInFlight(), 10);
    // The last coin leaves at 9 x 0.05 = 0.45 s and lands at 1.85 s; this step ends at about 2.02
    // s.
    StepSeconds(0.05f + 0.6f);
    EXPECT_EQ(fx->coinsInFlight(), 0);
    EXPECT_EQ(credits, (std::vector<int>{95}));
    Step();
    EXPECT_EQ(fx->transform().childCount(), 4);  // spawn, scatter corners and counter: the coins are gone

    // A light vibration per coin, with vibration on.
    ASSERT_EQ(Vibrations().size(), 10u);
    for (const auto& v : Vibrations()) EXPECT_EQ(v.type, sdk::HapticType::LightImpact);
    // The counter counted up with the coins; the icon's pulse came back to rest.
    StepSeconds(0.3f);
    EXPECT_EQ(Label(), "1,095");
    EXPECT_EQ(icon->localScale(), engine::Vector3::one());
}

TEST_F(PanelsMoneyTest, PanelsMoneyClosingTheEffectMidFlightLosesNothing) {
    data.user.money = 200;
    StepSeconds(0.3f);
    fx->ClaimMoney(300, nullptr, 10, 0.05f);
    StepSeconds(0.5f);
    // At 0.5 s no coin has landed yet. Hiding must release the held amount, or the counter would
    // go on showing less than the balance.
    fx->gameObject().SetActive(false);
    EXPECT_EQ(data.user.money, 500);
    EXPECT_EQ(savedMoney, (std::vector<int>{500}));
    EXPECT_EQ(counter->held(), 0);
    fx->gameObject().SetActive(true);
    StepSeconds(2.0f);
    EXPECT_EQ(data.user.money, 500);
    EXPECT_EQ(Label(), "500");
}

TEST_F(PanelsMoneyTest, PanelsMoneyAClaimWhileTheCounterIsHiddenShowsInFullWhenItComesBack) {
    data.user.money = 40;
    counter->gameObject().SetActive(false);
    fx->ClaimMoney(60, nullptr, 10, 0.05f);
    // Nothing is held for a hidden counter, because it takes the full balance when enabled: 40 +
    // 60 = 100.
    EXPECT_EQ(counter->held(), 0);
    StepSeconds(2.0f);
    counter->gameObject().SetActive(true);
    EXPECT_EQ(Label(), "100");
}

TEST_F(PanelsMoneyTest, PanelsMoneyCoinsFlyFromTheSpawnPointToTheIcon) {
    engine::RectTransform& elsewhere = engine::UIBuilder::CreateRect(canvas.transform(), "Chest");
    elsewhere.set_anchoredPosition({300, 500});
    Step();
    fx->ClaimMoney(10, &elsewhere.transform(), 1, 0.05f);
    ASSERT_EQ(fx->transform().childCount(), 6);
    // The fixture's four children and the chest come first, so the coin is at index 5. The Ref
    // turns false once the coin is destroyed; the plain reference is valid only until then.
    engine::Ref<engine::Transform> coinRef(fx->transform().GetChild(5));
    engine::Transform& coin = *coinRef;
    EXPECT_EQ(coin.position(), elsewhere.transform().position());
    EXPECT_EQ(coin.localScale(), engine::Vector3::zero());
    // 0.85 s falls in the hold between 0.8 s and 0.9 s, when the coin is at full size and still.
    StepSeconds(0.3f + 0.5f + 0.05f);
    // Scattered within the box, moved along with the spawn point.
    const engine::Vector3 offset = elsewhere.transform().position() - fx->spawnTrans->position();
    const engine::Vector3 lo = fx->minRdTrans->position() + offset;
    const engine::Vector3 hi = fx->maxRdTrans->position() + offset;
    EXPECT_GE(coin.position().x, lo.x - 0.01f);
    EXPECT_LE(coin.position().x, hi.x + 0.01f);
    EXPECT_GE(coin.position().y, lo.y - 0.01f);
    EXPECT_LE(coin.position().y, hi.y + 0.01f);
    EXPECT_EQ(coin.localScale(), engine::Vector3::one());
    const engine::Vector3 scattered = coin.position();
    // This ends 1.3 s in. The flight runs from 0.9 s to 1.4 s, so the coin is still alive and on
    // its way.
    StepSeconds(0.45f);
    ASSERT_TRUE(coinRef);
    EXPECT_LT(engine::Vector3::Distance(coin.position(), icon->position()),
              engine::Vector3::Distance(scattered, icon->position()));
    StepSeconds(0.2f);
    EXPECT_FALSE(coinRef);  // landed and gone
    EXPECT_EQ(credits, std::vector<int>{10});
}

TEST_F(PanelsMoneyTest, PanelsMoneyWithVibrationOffNothingVibrates) {
    data.setting.haptic = false;
    fx->ClaimMoney(30, nullptr, 3, 0.05f);
    StepSeconds(2.0f);
    EXPECT_EQ(credits, std::vector<int>{30});
    EXPECT_EQ(fx->coinsInFlight(), 0);
    EXPECT_TRUE(Vibrations().empty());
    game::QoVibrate::Haptic(game::QoHapticTypes::HeavyImpact);
    EXPECT_TRUE(Vibrations().empty());
    data.setting.haptic = true;
    game::QoVibrate::Haptic(game::QoHapticTypes::HeavyImpact);
    game::QoVibrate::Haptic(game::QoHapticTypes::None);
    // One entry for two calls: None produces no vibration.
    ASSERT_EQ(Vibrations().size(), 1u);
    EXPECT_EQ(Vibrations()[0].type, sdk::HapticType::HeavyImpact);
    // Without the save record there is no setting to follow: nothing.
    link.gameData = nullptr;
    // The record still has haptic on, so the silence comes from the missing hook alone.
    game::QoVibrate::Haptic(game::QoHapticTypes::Success);
    EXPECT_EQ(Vibrations().size(), 1u);
}

TEST_F(PanelsMoneyTest, PanelsMoneyCounterShowsTheBalanceAndCountsToChanges) {
    data.user.money = 1234567;
    // Enabling makes the counter take the balance at once, without counting. The money was set
    // directly, with no event to announce it.
    counter->gameObject().SetActive(false);
    counter->gameObject().SetActive(true);
    EXPECT_EQ(Label(), "1,234,567");

    data.user.money = 1234667;
    hub->OnMoneyChange.Dispatch(true);
    StepSeconds(0.1f);
    EXPECT_GT(counter->currentMoney(), 1234567);
    EXPECT_LT(counter->currentMoney(), 1234667);
    EXPECT_EQ(Label(), game::Utils::ToFormatString(counter->currentMoney()));
    StepSeconds(0.15f);
    EXPECT_EQ(Label(), "1,234,667");
}

TEST_F(PanelsMoneyTest, PanelsMoneyRefusedPurchaseStopsTheCountWithoutChangingTheLabel) {
    data.user.money = 500;
    counter->gameObject().SetActive(false);
    counter->gameObject().SetActive(true);
    data.user.money = 1500;
    hub->OnMoneyChange.Dispatch(true);
    StepSeconds(0.1f);
    const std::string midway = Label();
    // The label has to be truly between the two values; at either end, the check after the refusal
    // would prove little.
    ASSERT_NE(midway, "500");
    ASSERT_NE(midway, "1,500");
    // False marks the refusal: the count stops where it is, neither going on to 1,500 nor back to
    // 500.
    hub->OnMoneyChange.Dispatch(false);
    StepSeconds(0.5f);
    EXPECT_EQ(Label(), midway);

    // Disabled, it no longer listens.
    counter->gameObject().SetActive(false);
    data.user.money = 9000;
    hub->OnMoneyChange.Dispatch(true);
    StepSeconds(0.5f);
    EXPECT_EQ(Label(), midway);
    counter->gameObject().SetActive(true);
    EXPECT_EQ(Label(), "9,000");
}

}  // namespace
