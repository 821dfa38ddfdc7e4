// The leaderboard: its curve mappings, the absence drop, the rows spawned
// around the player, the climb, tiers and their reward, and the bought points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnvironment.h"
#include "game/core/Utils.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/RankItem.h"
#include "game/rewards/TierReward.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::PopupLeaderboard;
using game::RankItem;
using progression_test::Active;
using progression_test::Game;

TEST(LeaderboardDrop, AbsenceRaisesTheCurveByWholeStepsPastTheFreeHour) {
    struct Case {
        long long seconds;
        int drop;
    };
    // minDecreaseRankOfflineTime 3600, decreaseRankTimeInterval 1800, decreaseRankScoreOffset 5.
    const Case cases[] = {{8940, 10}, {3000, 0}, {3599, 0}, {5399, 0}, {5400, 5}, {0, 0}, {-50, 0}};
    for (const Case& c : cases) EXPECT_EQ(PopupLeaderboard::AbsenceDrop(c.seconds, 3600, 1800, 5), c.drop) << c.seconds;
    EXPECT_EQ(PopupLeaderboard::AbsenceDrop(90000, 3600, 0, 5), 0) << "no interval, no drop";
}

TEST(LeaderboardRows, RowsAroundThePlayerFollowBothSpawningRulesOneRowPerRank) {
    // d = 22: the middle samples are target + 0, 2, ..., 18; those on ranks already spawned add no row.
    EXPECT_EQ(PopupLeaderboard::RowRanks(122, 100), (std::vector<int>{98, 99, 100, 101, 102, 104, 106, 108, 110, 112,
                                                                      114, 116, 118, 120, 121, 122, 123, 124}));
    // d < 16: every rank from the target down to the player.
    EXPECT_EQ(PopupLeaderboard::RowRanks(8, 5), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    // No climb at all, and a drop (d < 0): the rows around, the player's own among them.
    EXPECT_EQ(PopupLeaderboard::RowRanks(40, 40), (std::vector<int>{38, 39, 40, 41, 42}));
    EXPECT_EQ(PopupLeaderboard::RowRanks(10, 12), (std::vector<int>{10, 11, 12}));
    // d = 16 takes the sampled rule: k x 16 / 11 rounded, halves to even (100, 101, 103, 104, 106, ...).
    EXPECT_EQ(PopupLeaderboard::RowRanks(116, 100), (std::vector<int>{98, 99, 100, 101, 102, 103, 104, 106, 107, 109,
                                                                      110, 112, 113, 114, 115, 116, 117, 118}));
}

class Leaderboard : public ::testing::Test {
protected:
    Game g;

    RankItem& Row() {
        engine::GameObject* made = RankItem::Layout(false).Instantiate(g.engine());
        g.engine().DontDestroyOnLoad(*made);
        return *made->GetComponent<RankItem>();
    }
    engine::DateTime Now() { return g.launch().env().Clock().Now(); }
    PopupLeaderboard* Open(int score, int lvScore) {
        g.user().score = score;
        g.user().lastTimeLogOut = Now();
        PopupLeaderboard* board = PopupLeaderboard::Show(lvScore);
        EXPECT_NE(board, nullptr);
        return board;
    }
    bool Shown(const engine::Ref<game::QoButton>& b) { return Active(b.get()); }
};

TEST_F(Leaderboard, RankAndScoreMapThroughTheRaisedCurveWithItsNoise) {
    // The shipped curve (1, 6000) ... (5000, 150) (12000, 0); noise 1.054321.
    RankItem& row = Row();
    struct Case {
        int offset;
        int rank;
        int score;  // RankToScore(rank)
    };
    const Case toScore[] = {
        {0, 1, 5520},    // (6000 - 0.9 x 200) / noise
        {0, 5000, 142},  // 149.98 / noise
        {0, 12000, 0},   // past the last key: never below 0
        {10, 1, 5530},   // the raised curve
    };
    for (const Case& c : toScore) {
        row.UpdateCurves(game::ConfigManager::Instance()->gameCfg.extraFeatureConfig, c.offset);
        EXPECT_EQ(row.RankToScore(c.rank), c.score) << c.offset << "/" << c.rank;
    }
    row.UpdateCurves(game::ConfigManager::Instance()->gameCfg.extraFeatureConfig, 0);
    // The zero-score key sits at -b / a, which single precision puts just under 12,000.
    EXPECT_EQ(row.ScoreToRank(0), 11999);
    EXPECT_EQ(row.ScoreToRank(150), 4940);
    EXPECT_EQ(row.ScoreToRank(6000), 1) << "above the curve: rank 1";
    // Raised by 10, the zero-score key moves to (-b - 10) / a, about 12,466.
    row.UpdateCurves(game::ConfigManager::Instance()->gameCfg.extraFeatureConfig, 10);
    EXPECT_EQ(row.ScoreToRank(0), 12466);
}

TEST_F(Leaderboard, AnAbsenceOf8940SecondsRaisesTheOffsetByTenAndStampsTheVisit) {
    g.user().score = 40;
    g.user().totalScoreOffset = 3;
    g.user().lastTimeLogOut = Now().AddSeconds(-8940);
    ASSERT_NE(PopupLeaderboard::Show(10), nullptr);
    EXPECT_EQ(g.user().totalScoreOffset, 13);
    EXPECT_EQ(g.user().lastTimeLogOut, Now());
    const auto saved = g.launch().Stored();
    EXPECT_EQ(saved->user.totalScoreOffset, 13);
    // Back at once: no further drop.
    PopupLeaderboard::Instance->Close();
    g.StepSeconds(1.0f);
    ASSERT_NE(PopupLeaderboard::Show(10), nullptr);
    EXPECT_EQ(g.user().totalScoreOffset, 13);
}

TEST_F(Leaderboard, TheClimbAddsTheScoreSavesItAndOffersTheAdSevenPointsShort) {
    // Bronze 0, Silver 100 (300 coins): 83 + 10 = 93, seven short.
    PopupLeaderboard* board = Open(83, 10);
    EXPECT_EQ(board->tierLabel->text(), "Bronze Tier");
    EXPECT_EQ(board->tierMinScoreLabel->text(), "0");
    EXPECT_EQ(board->tierMaxScoreLabel->text(), "100");
    EXPECT_TRUE(Active(board->nextTierReward.get()));
    EXPECT_EQ(board->tierReward->coinValue(), 300);
    EXPECT_EQ(board->playerRank->score, 83);
    EXPECT_EQ(board->playerRank->nameText->text(), "Player");
    EXPECT_EQ(g.user().score, 83) << "the score is added after a second";
    g.StepSeconds(1.1f);
    EXPECT_EQ(g.user().score, 93);
    EXPECT_EQ(g.launch().Stored()->user.score, 93);
    g.StepSeconds(1.5f);
    EXPECT_TRUE(Shown(board->addRankButton));
    EXPECT_EQ(board->addRankLabel->text(), "+7 scores");
    EXPECT_FALSE(Shown(board->refuseAddRankButton));
    EXPECT_FALSE(Shown(board->continueButton));
    g.StepSeconds(2.1f);
    EXPECT_TRUE(Shown(board->refuseAddRankButton));

    const int money = g.user().money;
    board->AddRank();
    EXPECT_EQ(g.Shows("UpRankToNextTier"), 1);
    g.StepSeconds(3.5f);  // the ad, then the board again
    g.StepSeconds(3.0f);  // the climb
    EXPECT_EQ(g.user().score, 100);
    EXPECT_EQ(board->tierLabel->text(), "Silver Tier");
    EXPECT_EQ(g.user().money, money + 300) << "the tier's reward, once";
    EXPECT_EQ(g.launch().Stored()->user.money, money + 300);
    EXPECT_TRUE(Shown(board->continueButton));
    EXPECT_EQ(board->tierReward->coinValue(), 600) << "the badge shows Gold's reward now";

    // Another climb inside Silver pays nothing more.
    board->continueButton->onClick.Dispatch();
    g.StepSeconds(1.0f);
    EXPECT_EQ(PopupLeaderboard::Instance.get(), nullptr);
    board = Open(100, 20);
    g.StepSeconds(3.0f);
    EXPECT_EQ(g.user().score, 120);
    EXPECT_EQ(g.user().money, money + 300);
}

TEST_F(Leaderboard, AGiftTierGrantsTheFirstMissingMoneySkin) {
    game::GunSkin first = game::GunSkin::Sniper1;
    for (const auto& cfg : g.config().gunSkinConfigGroup.skinConfigs)
        if (cfg.unlockType == game::UnlockType::Money && !g.user().gunSkinUnlockedMap[cfg.id]) {
            first = cfg.id;
            break;
        }
    PopupLeaderboard* board = Open(690, 30);  // into Platinum, a gift tier
    EXPECT_EQ(board->tierReward->rewardType(), game::RewardType::Gift);
    g.StepSeconds(3.0f);
    EXPECT_EQ(board->tierLabel->text(), "Platinum Tier");
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[first]);
    EXPECT_TRUE(g.launch().Stored()->user.gunSkinUnlockedMap[first]);
}

TEST_F(Leaderboard, TheTopTierShowsItsFloorAndNoNextReward) {
    PopupLeaderboard* board = Open(3200, 10);
    EXPECT_EQ(board->tierLabel->text(), "Master Tier");
    EXPECT_EQ(board->tierMinScoreLabel->text(), ">3,000");
    EXPECT_FALSE(Active(board->nextTierReward.get()));
    for (auto& o : board->maxScores) EXPECT_FALSE(Active(o.get()));
}

TEST_F(Leaderboard, ReachingRankOneSpawnsTheRowsAboveItInvisible) {
    PopupLeaderboard* board = Open(5000, 2000);
    const auto& rows = board->rankItems();
    ASSERT_GE(rows.size(), 2u);
    // The target rank is 1: rows for -1 and 0 keep their places, unseen.
    EXPECT_FLOAT_EQ(rows[0]->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(rows[1]->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(rows[2]->rank, 1);
    EXPECT_FLOAT_EQ(rows[2]->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(rows[2]->rankText->text(), "#1");
}

// What the list shows: its visible rows, top to bottom.
struct ShownRow {
    int rank;
    std::string name;
};

std::vector<ShownRow> ShownRows(const PopupLeaderboard& board) {
    std::vector<ShownRow> rows;
    for (const auto& row : board.rankItems()) {
        if (row->gameObject().GetComponent<engine::CanvasGroup>()->alpha() == 0.0f) continue;
        std::string digits;
        for (char c : row->rankText->text())
            if (c >= '0' && c <= '9') digits += c;
        rows.push_back({std::stoi(digits), row->nameText->text()});
    }
    return rows;
}

TEST_F(Leaderboard, TheListHoldsEachRankOnceInOrderWithThePlayerAtTheirRankBeforeAndAfterTheClimb) {
    struct Case {
        int score;
        int lvScore;
        int before;  // the player's rank on the shipped curve, noise 1.054321
        int after;
    };
    const Case cases[] = {
        {40, 30, 10031, 8555},  // a long climb: the sampled rows
        {3000, 150, 44, 39},    // a short one: every rank between
        {5000, 2000, 4, 1},     // to the top, under the unseen rows
        {40, 0, 10031, 10031},  // no climb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " + " + std::to_string(c.lvScore));
        PopupLeaderboard* board = Open(c.score, c.lvScore);
        const auto check = [&](int playerRank) {
            const std::vector<ShownRow> rows = ShownRows(*board);
            int players = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (i > 0) {
                    EXPECT_LT(rows[i - 1].rank, rows[i].rank) << "row " << i;
                }
                if (rows[i].name != "Player") continue;
                ++players;
                EXPECT_EQ(rows[i].rank, playerRank);
            }
            EXPECT_EQ(players, 1) << "the player's own row, once";
            EXPECT_EQ(board->playerRank->rankText->text(), "#" + game::Utils::ToFormatString(playerRank));
            return rows;
        };
        const std::vector<ShownRow> before = check(c.before);
        g.StepSeconds(3.0f);
        ASSERT_FALSE(board->climbing());
        const std::vector<ShownRow> after = check(c.after);
        EXPECT_EQ(after.size(), before.size());
        // Whoever held the player's new rank is one below it now, name and all.
        if (c.after != c.before)
            for (std::size_t i = 0; i < before.size(); ++i)
                if (before[i].rank == c.after) {
                    ASSERT_LT(i + 1, after.size());
                    EXPECT_EQ(after[i].name, "Player");
                    EXPECT_EQ(after[i + 1].rank, c.after + 1);
                    EXPECT_EQ(after[i + 1].name, before[i].name);
                }
        board->Close();
        g.StepSeconds(1.0f);
    }
}

TEST_F(Leaderboard, TakenDownBeforeTheClimbTheScoreIsStillAddedAndSaved) {
    PopupLeaderboard* board = Open(10, 30);
    board->OnDisappear();
    EXPECT_EQ(g.user().score, 40);
    EXPECT_EQ(g.launch().Stored()->user.score, 40);
    g.StepSeconds(1.5f);
    EXPECT_EQ(g.user().score, 40) << "not added twice";
}

// The player's own row, as the list shows it.
const RankItem* PlayerRow(const PopupLeaderboard& board) {
    for (const auto& row : board.rankItems())
        if (row && row->nameText->text() == "Player") return row.get();
    return nullptr;
}

TEST_F(Leaderboard, ThePlayersRowIsShownWholeInTheListBeforeAndAfterTheClimb) {
    struct Case {
        int score;
        int lvScore;
    };
    // A long climb, a short one, one to the top under the unseen rows, none at all.
    const Case cases[] = {{40, 30}, {3000, 150}, {5000, 2000}, {40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " + " + std::to_string(c.lvScore));
        PopupLeaderboard* board = Open(c.score, c.lvScore);
        ASSERT_TRUE(board->scrollRect);
        const auto expectWhole = [&](const char* when) {
            const RankItem* row = PlayerRow(*board);
            ASSERT_NE(row, nullptr) << when;
            const engine::Rect view = board->scrollRect->viewport()->worldRect();
            const engine::Rect mine = row->gameObject().GetComponent<engine::RectTransform>()->worldRect();
            EXPECT_GE(mine.yMin(), view.yMin() - 0.5f) << when;
            EXPECT_LE(mine.yMax(), view.yMax() + 0.5f) << when;
        };
        g.StepSeconds(0.1f);
        expectWhole("after opening");
        g.StepSeconds(3.0f);
        ASSERT_FALSE(board->climbing());
        expectWhole("after the climb");
        board->Close();
        g.StepSeconds(1.0f);
    }
}

}  // namespace
