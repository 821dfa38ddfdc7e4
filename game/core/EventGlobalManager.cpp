#include "game/core/EventGlobalManager.h"

#include "game/core/Yielders.h"

namespace game {

void EventGlobalManager::Start() { StartCoroutine(EverySecondTick()); }

engine::Routine EventGlobalManager::EverySecondTick() {
    // Listeners recompute their countdowns from stored time stamps; the tick carries no time.
    for (;;) {
        OnEverySecondTick.Dispatch();
        co_await Yielders::Get(1.0f);
    }
}

}  // namespace game
