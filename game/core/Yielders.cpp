/*
 * Builds the shared wait cache on first use and hands out that one object from then on.
 */
#include "game/core/Yielders.h"

namespace game {

engine::WaitCache& Yielders::Cache() {
    static engine::WaitCache cache;
    return cache;
}

}  // namespace game
