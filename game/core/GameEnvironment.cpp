/*
 * Resolves the current engine's environment and supplies fallbacks for what it lacks: the system
 * clock when none is set, and a game name even before content is loaded.
 */
#include "game/core/GameEnvironment.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Clock.h"
#include "game/core/GameManager.h"
#include "game/data/GameContent.h"
#include "game/data/QoGameSetting.h"

namespace game {

GameEnvironment::~GameEnvironment() = default;

const engine::Clock& GameEnvironment::Clock() const { return clock ? *clock : engine::Clock::System(); }

GameEnvironment* GameEnvironment::Current() {
    engine::Engine* current = engine::Engine::Current();
    return current ? current->FindSubsystem<GameEnvironment>() : nullptr;
}

// Loaded content wins over the manager's copy; with neither, a default-built QoGameSetting
// supplies the name.
std::string GameEnvironment::GameName() {
    if (const GameEnvironment* env = Current(); env && env->content) return env->content->gameSetting.gameName;
    if (const GameManager* gm = GameManager::Existing()) return gm->gameSetting.gameName;
    return QoGameSetting{}.gameName;
}

}  // namespace game
