// The chest room and its keys: dealing, the key row and refill, what each chest
// pays and saves, the key counter, and where keys turn up in levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEnvironment.h"
#include "game/hunt/LevelKey.h"
#include "game/progression/PopupGunReward.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/KeyStatus.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/RewardsConfig.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::ChestItem;
using game::PopupChestRoom;
using progression_test::Active;
using progression_test::Game;

// Both lists hold eight values and eight are asked for, so a deal must be a pure reshuffle.
// Sorting both sides compares contents without order, and the second list's three 100s have to
// come back as three entries, not one.
TEST(ChestRoomDeal, EachListedValueIsDealtOnceDuplicatesAsSeparateEntries) {
    const std::vector<std::vector<int>> lists = {
        {50, 75, 100, 150, 200, 250, 300, 500},
        {100, 100, 100, 200, 200, 300, 400, 500},
    };
    for (const std::vector<int>& list : lists) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random random(seed);
            std::vector<int> dealt = PopupChestRoom::DealCoins(random, list, 8);
            std::vector<int> expected = list;
            std::sort(dealt.begin(), dealt.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(dealt, expected) << "seed " << seed;
        }
    }
}

// The roll depends on two limits, so the cases sit on both sides of each: level 2 against level 3,
// and two held keys against three.
TEST(ChestRoomKeys, AKeyWaitsInHuntLevelsFromLevelThreeWhileFewerThanThreeAreHeld) {
    game::RewardsConfig config;  // the shipped values: from level 3, 35 %
    struct Case {
        int level;
        int keys;
        double lo, hi;
    };
    // At 35 % over 4000 rolls the standard deviation is about 0.0075, so 0.32 to 0.38 leaves some
    // four deviations each way. Where both bounds are 0.0, a single hit fails the case.
    const Case cases[] = {{1, 0, 0.0, 0.0}, {2, 0, 0.0, 0.0}, {3, 0, 0.32, 0.38}, {9, 2, 0.32, 0.38}, {9, 3, 0.0, 0.0}};
    for (const Case& c : cases) {
        // Seeded afresh for each case, so adding or reordering cases does not change the rolls of
        // the others.
        engine::Random random(77u);
        int hits = 0;
        for (int i = 0; i < 4000; ++i) hits += game::LevelKey::Rolls(random, config, c.level, c.keys) ? 1 : 0;
        const double share = hits / 4000.0;
        EXPECT_GE(share, c.lo) << c.level << "/" << c.keys;
        EXPECT_LE(share, c.hi) << c.level << "/" << c.keys;
    }
}

class ChestRoom : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so keys, money and skins set in one test do
    // not reach the next.
    Game g;

    // The key count has to be set before Show, which decides by it whether the room opens. A
    // refusal comes back as null, and the 0.6 s pass in either case.
    PopupChestRoom* Open(int keys = 3) {
        g.user().SetKeyCount(keys);
        const bool shown = PopupChestRoom::Show();
        g.StepSeconds(0.6f);
        return shown ? PopupChestRoom::Instance.get() : nullptr;
    }
    // Filters by Claimed() and keeps the order of chestItems. The list is a snapshot: after a
    // claim it has to be asked for again.
    std::vector<ChestItem*> Closed(PopupChestRoom& room) {
        std::vector<ChestItem*> out;
        for (auto& c : room.chestItems)
            if (!c->Claimed()) out.push_back(c.get());
        return out;
    }
    // The first closed chest that is not the gift.
    ChestItem* CoinChest(PopupChestRoom& room) {
        for (ChestItem* c : Closed(room))
            if (c->rewardType() == ChestItem::RewardType::Coin) return c;
        return nullptr;
    }
    // Changes the live user data only and saves nothing itself. With no money skin left to give,
    // the gift falls back to coins, which makes its payout a known number.
    void OwnAllMoneySkins() {
        for (const auto& cfg : g.config().gunSkinConfigGroup.skinConfigs)
            if (cfg.unlockType == game::UnlockType::Money) g.user().gunSkinUnlockedMap[cfg.id] = true;
    }
};

// The refusal is tried first, while no room exists yet, so the null Instance and the empty popup
// list can only come from the two-key attempt.
TEST_F(ChestRoom, OpensOnlyWithThreeKeys) {
    EXPECT_EQ(Open(2), nullptr);
    EXPECT_EQ(PopupChestRoom::Instance.get(), nullptr);
    EXPECT_TRUE(g.gui().showingPopups().empty());
    PopupChestRoom* room = Open(3);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(g.ShowingPopup(room));
    ASSERT_EQ(room->chestItems.size(), 9u);
    int gifts = 0;
    // A multiset, so a prize dealt twice or left out would show. Eight coin prizes and one gift
    // make up the nine chests.
    std::multiset<int> coins;
    for (auto& c : room->chestItems) {
        EXPECT_FALSE(c->Claimed());
        EXPECT_TRUE(c->chestButton->interactable());
        if (c->rewardType() == ChestItem::RewardType::Gift)
            ++gifts;
        else
            coins.insert(c->value());
    }
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(room->chestItems[static_cast<std::size_t>(room->giftIndex())]->rewardType(), ChestItem::RewardType::Gift);
    EXPECT_EQ(coins, (std::multiset<int>{50, 75, 100, 150, 200, 250, 300, 500}));
    for (auto& k : room->keys) EXPECT_TRUE(Active(k.get()));
}

TEST_F(ChestRoom, KeysOpenChestsThenTheRestShowTheirPrizesAndAnAdRefillsUntilAllNineAreOpen) {
    OwnAllMoneySkins();  // the gift pays coins here
    PopupChestRoom* room = Open();
    ASSERT_NE(room, nullptr);
    int opened = 0;
    // Each pass spends three keys, so nine chests take three passes with two ad refills between
    // them. The third pass leaves through the break below.
    while (opened < 9) {
        SCOPED_TRACE(opened);
        ASSERT_EQ(g.user().KeyCount(), 3);
        for (int k = 0; k < 3 && opened < 9; ++k, ++opened) {
            // Asked for again on each turn, so the front is the first chest still closed after the
            // previous claim.
            ChestItem* chest = Closed(*room).front();
            const int before = g.user().money;
            // Read before the click, together with the money. The gift is worth 1000 here, twice
            // the largest coin prize of 500.
            const int pays = chest->rewardType() == ChestItem::RewardType::Gift ? 1000 : chest->value();
            chest->chestButton->onClick.Dispatch();
            g.StepSeconds(0.4f);
            EXPECT_TRUE(chest->Claimed());
            EXPECT_EQ(g.user().KeyCount(), 2 - k);
            EXPECT_EQ(g.user().money, before + pays);
            // The stored save is compared with the live user after each chest, so both the prize
            // and the spent key must be written at once, not when the room closes.
            const auto saved = g.launch().Stored();
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->user.money, g.user().money);
            EXPECT_EQ(saved->user.KeyCount(), g.user().KeyCount());
            // After the first chest (k = 0) two keys remain, so pictures 0 and 1 are lit and
            // picture 2 is dark. At zero keys the single pictures are not checked, because the
            // whole row is hidden then.
            for (std::size_t i = 0; i < room->keys.size(); ++i)
                if (g.user().KeyCount() > 0) {
                    EXPECT_EQ(Active(room->keys[i].get()), static_cast<int>(i) < 2 - k);
                }
        }
        EXPECT_FALSE(Active(room->keyContainer.get()));
        const std::vector<ChestItem*> rest = Closed(*room);
        if (rest.empty()) {
            // The last chest went with the last key: nothing to reveal, nothing to refill.
            EXPECT_FALSE(Active(room->getKeyButton.get()));
            break;
        }
        EXPECT_TRUE(Active(room->getKeyButton.get()));
        for (ChestItem* c : rest) {
            EXPECT_FALSE(c->chestButton->interactable());
            EXPECT_FLOAT_EQ(c->canvasGroup->alpha(), 0.5f);
            // The cast to the common base gives both arms of the conditional one type; the two
            // prize pictures need not share a class.
            const engine::Component* prize = c->rewardType() == ChestItem::RewardType::Gift
                                                 ? static_cast<const engine::Component*>(c->giftIcon.get())
                                                 : c->coin.get();
            EXPECT_TRUE(Active(prize));
        }
        // Counted before the request, since earlier passes have already shown this ad.
        const int ads = g.Shows("ChestRoomKeys");
        room->GetKey();
        EXPECT_EQ(g.user().KeyCount(), 0) << "the ad plays first";
        // Long enough for the ad to finish and its reward to arrive; the three keys must come only
        // then.
        g.StepSeconds(3.5f);
        EXPECT_EQ(g.Shows("ChestRoomKeys"), ads + 1);
        EXPECT_EQ(g.user().KeyCount(), 3);
        EXPECT_EQ(g.launch().Stored()->user.KeyCount(), 3);
        EXPECT_TRUE(Active(room->keyContainer.get()));
        EXPECT_FALSE(Active(room->getKeyButton.get()));
        for (ChestItem* c : Closed(*room)) {
            EXPECT_TRUE(c->chestButton->interactable());
            EXPECT_FLOAT_EQ(c->canvasGroup->alpha(), 1.0f);
        }
    }
    EXPECT_EQ(opened, 9);
}

TEST_F(ChestRoom, TheGiftIsTheFirstMissingMoneySkinElseTwiceTheLargestCoinPrize) {
    std::vector<game::GunSkin> moneySkins;
    for (const auto& cfg : g.config().gunSkinConfigGroup.skinConfigs)
        if (cfg.unlockType == game::UnlockType::Money) moneySkins.push_back(cfg.id);
    ASSERT_GE(moneySkins.size(), 2u);
    // The first money skin in catalogue order is marked as owned, so the gift has to pass over it
    // and give the second.
    g.user().gunSkinUnlockedMap[moneySkins[0]] = true;
    PopupChestRoom* room = Open();
    ChestItem& gift = *room->chestItems[static_cast<std::size_t>(room->giftIndex())];
    gift.Claim();
    g.StepSeconds(0.5f);
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[moneySkins[1]]);
    EXPECT_EQ(g.user().CurrentGunSkin(), moneySkins[1]);
    EXPECT_TRUE(g.launch().Stored()->user.gunSkinUnlockedMap[moneySkins[1]]);
    EXPECT_TRUE(g.ShowingPopup(game::PopupGunReward::Instance.get()));
    // Both popups are closed and given a second to go, so that the second half can open a new room
    // in the same game.
    game::PopupGunReward::Instance->Close();
    room->Close();
    g.StepSeconds(1.0f);

    OwnAllMoneySkins();
    room = Open();
    const int before = g.user().money;
    room->chestItems[static_cast<std::size_t>(room->giftIndex())]->Claim();
    // Checked with no step in between: the coins are added within Claim itself.
    EXPECT_EQ(g.user().money, before + 1000) << "twice the largest of the shipped values, 500";
}

TEST_F(ChestRoom, TheKeyCounterCountsSavesAndFliesTheNewestKeyInButNeverPastThree) {
    engine::GameObject& holder = g.engine().CreateGameObject("Holder");
    holder.AddComponent<engine::RectTransform>();
    g.engine().DontDestroyOnLoad(holder);  // outlives the level loads of the run
    game::KeyStatus& status = game::KeyStatus::Create(holder.transform());
    g.Step();
    EXPECT_FLOAT_EQ(status.canvasGroup->alpha(), 0.0f);
    // Four finds against a limit of three: the fourth leaves the count at 3, yet the third picture
    // (index 2) has to fly in again.
    for (int found = 1; found <= 4; ++found) {
        SCOPED_TRACE(found);
        g.hub().OnCollectKey.Dispatch({0.0f, 1.0f, 10.0f});
        const int held = std::min(found, 3);
        EXPECT_EQ(g.user().KeyCount(), held);
        EXPECT_EQ(g.launch().Stored()->user.KeyCount(), held);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(status.keys[static_cast<std::size_t>(i)].get()), i < held);
        // The newest picture grows from nothing where the key was.
        EXPECT_FLOAT_EQ(status.keys[static_cast<std::size_t>(held - 1)]->transform().localScale().x, 0.0f);
        // Sampled twice after each find: by 0.6 s the counter is fully visible, and by 1.4 s the
        // newest picture has reached its place in the row.
        g.StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(status.canvasGroup->alpha(), 1.0f);
        g.StepSeconds(0.8f);
        EXPECT_NEAR(status.keys[static_cast<std::size_t>(held - 1)]->anchoredPosition().y, 0.0f, 0.01f) << "home";
    }
    g.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(status.canvasGroup->alpha(), 0.0f) << "the counter fades out again";
}

TEST_F(ChestRoom, AShotKeyAnnouncesWhereItWasAndGoes) {
    game::LevelKey& key = game::LevelKey::Spawn(g.engine(), {3.0f, 1.5f, 12.0f});
    EXPECT_EQ(game::LevelKey::Current.get(), &key);
    std::vector<engine::Vector3> heard;
    struct Listener {
        std::vector<engine::Vector3>* out;
        void On(engine::Vector3 p) { out->push_back(p); }
    } listener{&heard};
    g.hub().OnCollectKey.AddListener(&listener, &Listener::On);
    key.Collect();
    g.Step();
    // The listener is a local object while the hub belongs to the fixture and outlives this body,
    // so it must be removed before it goes out of scope.
    g.hub().OnCollectKey.RemoveListener(&listener, &Listener::On);
    // One shot, one announcement. An assertion that stops the test, because the lines below index
    // the first entry.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0].x, 3.0f);
    EXPECT_FLOAT_EQ(heard[0].y, 1.5f);
    EXPECT_FLOAT_EQ(heard[0].z, 12.0f);
    EXPECT_EQ(game::LevelKey::Current.get(), nullptr);
}

}  // namespace
