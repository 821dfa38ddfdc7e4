/*
 * Picks the clock the game reads and finds the environment of the current engine; Current returns
 * null when there is no current engine, so callers must test it.
 */
#include "game/core/GameEnvironment.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Clock.h"
#include "game/data/GameContent.h"

namespace game {

GameEnvironment::~GameEnvironment() = default;

const engine::Clock& GameEnvironment::Clock() const { return clock ? *clock : engine::Clock::System(); }

GameEnvironment* GameEnvironment::Current() {
    engine::Engine* current = engine::Engine::Current();
    return current ? current->FindSubsystem<GameEnvironment>() : nullptr;
}

}  // namespace game
