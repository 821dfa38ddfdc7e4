/*
 * Looks up the engine's ProgressionLink without creating one.
 */
#include "game/progression/ProgressionLink.h"

#include "engine/core/Engine.h"

namespace game {

ProgressionLink* ProgressionLink::Find(engine::Engine& engine) { return engine.FindSubsystem<ProgressionLink>(); }

}  // namespace game
