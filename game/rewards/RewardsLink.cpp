#include "game/rewards/RewardsLink.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Clock.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameFlowLink.h"

namespace game {

bool RewardsLink::PayCoins(engine::Transform* spawn, int value) const {
    if (claimMoney) {
        claimMoney(spawn, value);
        return true;
    }
    const GameFlowLink* flow = GameFlowLink::Find(_engine);
    if (!flow || !flow->AddMoney(value)) {
        engine::Log::Error("[Rewards] no game manager to pay " + std::to_string(value) + " coins into");
        return false;
    }
    Save("coins");
    return true;
}

void RewardsLink::ShowGunReward(GunSkin skin) const {
    if (showGunReward) showGunReward(skin);
}

bool RewardsLink::Save(const char* what) const {
    const GameFlowLink* flow = GameFlowLink::Find(_engine);
    if (flow && flow->SaveData()) return true;
    engine::Log::Error(std::string("[Rewards] the record was not saved after a claim: ") + what);
    return false;
}

engine::DateTime RewardsLink::Now() const {
    const GameEnvironment* env = _engine.FindSubsystem<GameEnvironment>();
    return env ? env->Clock().Now() : engine::Clock::System().Now();
}

GameData* RewardsLink::Data() const {
    const GameFlowLink* flow = GameFlowLink::Find(_engine);
    return flow ? flow->Data() : nullptr;
}

RewardsLink* RewardsLink::Find(engine::Engine& engine) { return engine.FindSubsystem<RewardsLink>(); }

}  // namespace game
