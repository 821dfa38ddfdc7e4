/*
 * Reads the reward tuning and checks it against what the features need. LoadOrDefault calls Load,
 * which opens a session and passes it to Read; Read converts the rewards file through the
 * ReadContent overloads and then runs CheckExtraFeatures on the second file. The outcome is all or
 * nothing: one bad value in either file makes LoadOrDefault return the built-in set.
 */
#include "game/rewards/RewardsConfig.h"

#include <exception>
#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"
#include "game/data/ContentSession.h"
#include "game/rewards/PopupLuckyWheel.h"

namespace game {

namespace {

using Bounds = engine::ContentBounds;

constexpr int kChestCoinChests = 8;
// Beyond these a designer has made a typo, not a choice.
constexpr int kMaxCoins = 1000000;
constexpr int kMaxScore = 10000;
constexpr int kMaxLevel = 10000;

}  // namespace

// What the wheel, the room and the board cannot deal with, named by file and field.
void RewardsConfig::CheckExtraFeatures(const engine::ContentNode& root) {
    // Each check runs only when its field is present; an absent field is passed over here.
    const engine::ContentNode wheel = root.Field("luckyWheelCoinRewardValues");
    // One of the wheel's segments is the gift, so the amounts needed are one fewer than the items.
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
            // Stays in the else branch because back() on an empty list is undefined. RankItem
            // moves the key at score 0 to the last rank that still counts, so the curve has to end
            // in one.
            const engine::ContentNode last = keys.back();
            if (last.Get<float>("value") != 0.0f) last.Field("value").Fail("the last key must have score 0");
        }
    }
    const engine::ContentNode tiers = root.Field("tierConfigs");
    if (tiers.valid()) {
        bool base = false;
        for (const engine::ContentNode& tier : tiers.Elements())
            if (tier.Get<int>("scoreRequire") == 0) base = true;
        // Without a tier at 0, a player with no score would belong to none.
        if (!base) tiers.Fail("needs a tier with scoreRequire 0");
    }
}

void ReadContent(const engine::ContentNode& node, RewardsConfig::Milestone& out) {
    out.progress = node.Get<int>("progress", Bounds::From(1, PopupLuckyWheel::kProgressCycle));
    out.coins = node.Get<int>("coins", Bounds::From(0, kMaxCoins));
    // Comes after the reads, since a field not yet read would be reported as unknown.
    node.CheckAllFieldsRead();
}

void ReadContent(const engine::ContentNode& node, RewardsConfig& out) {
    // This is a percentage while keyChance is a share of one: 35 is valid here but rejected there.
    node.Read("giftRate", out.giftRate, Bounds::From(0.0f, 100.0f));
    out.wheelMilestones = node.Get<std::vector<RewardsConfig::Milestone>>("wheelMilestones", out.wheelMilestones);
    node.Read("keyChance", out.keyChance, Bounds::From(0.0f, 1.0f));
    node.Read("keyLevelFrom", out.keyLevelFrom, Bounds::From(1, kMaxLevel));
    node.Read("scorePerHider", out.scorePerHider, Bounds::From(0, kMaxScore));
    node.Read("scoreHideSurvived", out.scoreHideSurvived, Bounds::From(0, kMaxScore));
    node.Read("scorePerTarget", out.scorePerTarget, Bounds::From(0, kMaxScore));
    node.CheckAllFieldsRead();
}

RewardsConfig RewardsConfig::Read(ContentSession& session) {
    RewardsConfig config = session.Open(kFile).As<RewardsConfig>();
    CheckExtraFeatures(session.Open(kExtraFeaturesFile));
    return config;
}

RewardsConfig RewardsConfig::Load(const std::filesystem::path& contentDir) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return Read(session);
}

RewardsConfig RewardsConfig::LoadOrDefault(const std::filesystem::path& contentDir) {
    // An empty path is no error, so the defaults come back without a warning.
    if (contentDir.empty()) return RewardsConfig{};
    try {
        return Load(contentDir);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[RewardsConfig] using the built-in values: ") + e.what());
        return RewardsConfig{};
    }
}

}  // namespace game
