#pragma once

namespace engine {
class Engine;
}

namespace game {

class EventGlobalManager;

// The event hub for listeners that are going away: the hub if it still
// exists, never a new one (asking the hub's Instance from a disable or
// destroy step could make a fresh hub while the application shuts down).
class HubGuard {
public:
    HubGuard() = delete;
    static EventGlobalManager* Existing(engine::Engine& engine);
};

}  // namespace game
