/*
 * Hands out an engine's token as a weak pointer, so holders do not prolong its life.
 */
#include "game/core/EngineEpoch.h"

#include "engine/core/Engine.h"

namespace game {

std::weak_ptr<const void> EngineEpoch::Of(engine::Engine& engine) { return engine.Subsystem<EngineEpoch>().token_; }

}  // namespace game
