#pragma once

namespace engine {

// Base of the per-engine services (physics world, audio, input, rendering).
// Each is made on first use with `Engine::Subsystem<T>()` and lives until the
// engine goes, after every object has been destroyed.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
};

}  // namespace engine
