#pragma once

#include <memory>

#include "engine/core/EngineSubsystem.h"

namespace engine {
class Engine;
}

namespace game {

// A token that lives exactly as long as one engine. Static state of the game
// (the singletons' quit flags) remembers the token of the engine it belongs to
// and starts over once that engine is gone, even when a later engine is made
// at the same address (tests make many engines in one run).
class EngineEpoch final : public engine::EngineSubsystem {
public:
    explicit EngineEpoch(engine::Engine&) {}

    static std::weak_ptr<const void> Of(engine::Engine& engine);

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace game
