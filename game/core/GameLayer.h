#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// The two physics layers the shooting code relies on. The game names them on
// every engine's layer table at start (Register); the indices are then looked
// up once by name and kept.
class GameLayer {
public:
    GameLayer() = delete;

    static constexpr std::string_view TargetName = "Target";
    static constexpr std::string_view DeadCharacterName = "Dead Character";
    // Where Register puts them (free user layers of the table).
    static constexpr int TargetSlot = 8;
    static constexpr int DeadCharacterSlot = 9;

    // Names the two layers on this engine's table, unless some layer already
    // carries the name.
    static void Register(engine::Engine& engine);

    // Index of the "Target" layer: every collider a shot may kill.
    static int Target();
    // Index of the "Dead Character" layer: a killed character no longer counts as a target.
    static int DeadCharacter();

private:
    static int Lookup(std::string_view name, int& cache);

    // Kept for the whole run: Register uses the same slots on every engine.
    static inline int target_ = -1;
    static inline int deadCharacter_ = -1;
};

}  // namespace game
