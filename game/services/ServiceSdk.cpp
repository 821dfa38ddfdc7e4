/*
 * Finds an engine's sdk subsystem and returns it only once configured, so callers need a single
 * null check.
 */
#include "game/services/ServiceSdk.h"

#include "engine/core/Engine.h"
#include "sdk/Sdk.h"

namespace game {

sdk::Sdk* ServiceSdk::Of(engine::Engine& engine) {
    sdk::Sdk* found = engine.FindSubsystem<sdk::Sdk>();
    return found && found->configured() ? found : nullptr;
}

sdk::Sdk* ServiceSdk::Current() {
    engine::Engine* current = engine::Engine::Current();
    return current ? Of(*current) : nullptr;
}

}  // namespace game
