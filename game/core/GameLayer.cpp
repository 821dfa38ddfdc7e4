/*
 * Maps the game's two layer names to layer indices: each getter goes through Lookup, which keeps
 * an index once found and registers the names itself when needed.
 */
#include "game/core/GameLayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"

namespace game {

void GameLayer::Register(engine::Engine& engine) {
    auto& layers = engine.Subsystem<engine::PhysicsLayers>();
    // A name that already has a layer keeps it; the fixed slot is used only for a name not yet
    // known.
    if (layers.NameToLayer(TargetName) < 0) layers.SetLayerName(TargetSlot, std::string(TargetName));
    if (layers.NameToLayer(DeadCharacterName) < 0)
        layers.SetLayerName(DeadCharacterSlot, std::string(DeadCharacterName));
}

int GameLayer::Target() { return Lookup(TargetName, target_); }

int GameLayer::DeadCharacter() { return Lookup(DeadCharacterName, deadCharacter_); }

int GameLayer::Lookup(std::string_view name, int& cache) {
    if (cache >= 0) return cache;
    int found = engine::LayerMask::NameToLayer(name);
    // Read before the game's set-up ran: name the layers now rather than keep -1 forever.
    if (found < 0) {
        if (engine::Engine* current = engine::Engine::Current()) {
            Register(*current);
            found = engine::LayerMask::NameToLayer(name);
        }
    }
    // A failed lookup is not cached, so the next call tries again.
    if (found >= 0) cache = found;
    return found;
}

}  // namespace game
