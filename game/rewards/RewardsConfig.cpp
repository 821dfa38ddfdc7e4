#include "game/rewards/RewardsConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"
#include "game/rewards/PopupLuckyWheel.h"

namespace game {

namespace {

constexpr int kChestCoinChests = 8;

void Positive(const engine::ContentNode& node, std::string_view name, int value) {
    if (value < 0) node.Field(name).Fail("must not be negative");
}

// What the wheel, the room and the board cannot deal with, named by file and field.
void CheckExtraFeatures(const engine::ContentNode& root) {
    const engine::ContentNode wheel = root.Field("luckyWheelCoinRewardValues");
    const std::size_t wheelMoney = static_cast<std::size_t>(PopupLuckyWheel::kItemCount - 1);
    if (wheel.valid() && wheel.Elements().size() < wheelMoney)
        wheel.Fail("needs at least " + std::to_string(wheelMoney) + " amounts, one per money segment");
    const engine::ContentNode chests = root.Field("chestRoomCoinRewardValues");
    if (chests.valid() && chests.Elements().size() < static_cast<std::size_t>(kChestCoinChests))
        chests.Fail("needs at least " + std::to_string(kChestCoinChests) + " amounts, one per coin chest");
    const engine::ContentNode curve = root.Field("rankToScoreCurve");
    if (curve.valid()) {
        const std::vector<engine::ContentNode> keys = curve.Elements();
        if (keys.size() < 2) {
            curve.Fail("needs at least two keys");
        } else {
            const engine::ContentNode last = keys.back();
            if (last.Get<float>("value") != 0.0f) last.Field("value").Fail("the last key must have score 0");
        }
    }
    const engine::ContentNode tiers = root.Field("tierConfigs");
    if (tiers.valid()) {
        bool base = false;
        for (const engine::ContentNode& tier : tiers.Elements())
            if (tier.Get<int>("scoreRequire") == 0) base = true;
        if (!base) tiers.Fail("needs a tier with scoreRequire 0");
    }
}

}  // namespace

void ReadContent(const engine::ContentNode& node, RewardsConfig::Milestone& out) {
    out.progress = node.Get<int>("progress");
    out.coins = node.Get<int>("coins");
    if (out.progress < 1 || out.progress > PopupLuckyWheel::kProgressCycle)
        node.Field("progress").Fail("must lie in 1.." + std::to_string(PopupLuckyWheel::kProgressCycle));
    Positive(node, "coins", out.coins);
    node.CheckAllFieldsRead();
}

void ReadContent(const engine::ContentNode& node, RewardsConfig& out) {
    out.giftRate = node.Get<float>("giftRate", out.giftRate);
    if (!(out.giftRate >= 0.0f && out.giftRate <= 100.0f)) node.Field("giftRate").Fail("must lie in 0..100");
    out.wheelMilestones = node.Get<std::vector<RewardsConfig::Milestone>>("wheelMilestones", out.wheelMilestones);
    out.keyChance = node.Get<float>("keyChance", out.keyChance);
    if (!(out.keyChance >= 0.0f && out.keyChance <= 1.0f)) node.Field("keyChance").Fail("must lie in 0..1");
    out.keyLevelFrom = node.Get<int>("keyLevelFrom", out.keyLevelFrom);
    out.scorePerHider = node.Get<int>("scorePerHider", out.scorePerHider);
    out.scoreHideSurvived = node.Get<int>("scoreHideSurvived", out.scoreHideSurvived);
    out.scorePerTarget = node.Get<int>("scorePerTarget", out.scorePerTarget);
    Positive(node, "scorePerHider", out.scorePerHider);
    Positive(node, "scoreHideSurvived", out.scoreHideSurvived);
    Positive(node, "scorePerTarget", out.scorePerTarget);
    node.CheckAllFieldsRead();
}

RewardsConfig RewardsConfig::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    RewardsConfig config = reader.Load(kFile).As<RewardsConfig>();
    CheckExtraFeatures(reader.Load(kExtraFeaturesFile));
    return config;
}

RewardsConfig RewardsConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return RewardsConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[RewardsConfig] using the built-in values: ") + e.what());
        return RewardsConfig{};
    }
}

}  // namespace game
