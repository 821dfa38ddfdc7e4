#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/RankItem.h"
#include "game/rewards/RewardsPanels.h"
#include "game/ui/GUIManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shipped content and the reward panels on a 1080 x 1920 screen.
struct RewardsRig {
    RewardsRig() {
        engine.Subsystem<engine::UISystem>().SetScreenSize(1080, 1920);
        game::EventGlobalManager::Instance();
        game::ConfigManager* cfg = game::ConfigManager::Instance();
        cfg->Set(game::GameContent::Load(std::filesystem::path(__FILE__).parent_path().parent_path() / "content"));
        gui = game::GUIManager::Instance();
        game::RegisterRewardsPanels(*gui);
        engine.Step(kDt);
    }
    engine::Engine engine;
    game::GUIManager* gui = nullptr;
};

// Opening the wheel again: its eight segments dealt afresh (goal: under 2 ms).
void BM_RewardsDealLuckyWheel(benchmark::State& state) {
    RewardsRig rig;
    game::PopupLuckyWheel::Show()->Close();
    for (auto _ : state) {
        game::PopupLuckyWheel* wheel = game::PopupLuckyWheel::Show();
        benchmark::DoNotOptimize(wheel->giftRewardIndex());
        wheel->Close();
    }
}
BENCHMARK(BM_RewardsDealLuckyWheel)->Unit(benchmark::kMicrosecond);

// Opening the chest room again: nine chests dealt afresh (goal: under 2 ms).
void BM_RewardsDealChestRoom(benchmark::State& state) {
    RewardsRig rig;
    engine::Random random(9u);
    const std::vector<int> values =
        game::ConfigManager::Instance()->gameCfg.extraFeatureConfig.chestRoomCoinRewardValues;
    for (auto _ : state) benchmark::DoNotOptimize(game::PopupChestRoom::DealCoins(random, values, 8));
}
BENCHMARK(BM_RewardsDealChestRoom)->Unit(benchmark::kMicrosecond);

// The rows of one board: twenty rows made from the template, each placed on
// the raised curve (goal: under 2 ms).
void BM_RewardsBuildLeaderboardRows(benchmark::State& state) {
    RewardsRig rig;
    const game::Prefab row = game::RankItem::Layout(false);
    for (auto _ : state) {
        for (int r : game::PopupLeaderboard::RowRanks(4200, 4100)) {
            engine::GameObject* made = row.Instantiate(rig.engine);
            made->GetComponent<game::RankItem>()->InitByRank(r, 25, false);
            rig.engine.Destroy(*made);
        }
        rig.engine.Step(kDt);
    }
}
BENCHMARK(BM_RewardsBuildLeaderboardRows)->Unit(benchmark::kMicrosecond);

}  // namespace
