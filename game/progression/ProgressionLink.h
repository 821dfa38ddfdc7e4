#pragma once

#include <functional>

#include "engine/core/EngineSubsystem.h"

namespace engine {
class Engine;
}

namespace game {

// Seams of the main screen to features built elsewhere, per engine:
// `engine.Subsystem<ProgressionLink>()`. Each hook may be left empty; the
// daily-reward hooks start as the real daily reward.
class ProgressionLink final : public engine::EngineSubsystem {
public:
    explicit ProgressionLink(engine::Engine& engine);

    // The daily reward has a prize waiting. Empty: never.
    std::function<bool()> dailyRewardClaimable;
    // Opens the daily-reward popup over the main screen.
    std::function<void()> showDailyReward;
    // Runs each time the main screen has come up (what a won level leads to).
    std::function<void()> mainScreenShown;
    // Opens the shop instead. Empty: the shop popup.
    std::function<void()> openShop;

    bool DailyRewardClaimable() const { return dailyRewardClaimable && dailyRewardClaimable(); }

    // The link of `engine`, if anything made one.
    static ProgressionLink* Find(engine::Engine& engine);
};

}  // namespace game
