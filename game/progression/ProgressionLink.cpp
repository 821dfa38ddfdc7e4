/*
 * Points the two daily-reward hooks at PopupDailyReward and leaves the other hooks empty until
 * someone sets them; Find only looks the link up.
 */
#include "game/progression/ProgressionLink.h"

#include "engine/core/Engine.h"
#include "game/rewards/PopupDailyReward.h"

namespace game {

ProgressionLink::ProgressionLink(engine::Engine& /*engine*/)
    : dailyRewardClaimable([] { return PopupDailyReward::IsClaimable(); }),
      showDailyReward([] { PopupDailyReward::Show(); }) {}

ProgressionLink* ProgressionLink::Find(engine::Engine& engine) { return engine.FindSubsystem<ProgressionLink>(); }

}  // namespace game
