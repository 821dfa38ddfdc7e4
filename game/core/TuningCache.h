#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "game/core/GameEnvironment.h"

namespace game {

// One tuning file's values for the run, per engine. Start-up reads every
// content file once and leaves each tuning here; the scenes and panels take it
// from here instead of reading the file again. Where start-up left nothing (a
// test, a tool) the file is read once, on first use, from the environment's
// content folder.
template <class Config>
class TuningCache final : public engine::EngineSubsystem {
public:
    explicit TuningCache(engine::Engine& /*engine*/) {}

    std::optional<Config> value;

    static void Put(engine::Engine& engine, Config config) {
        engine.Subsystem<TuningCache<Config>>().value = std::move(config);
    }

    // The run's values: what start-up read, else the file (or its defaults).
    static const Config& Get(engine::Engine& engine) {
        TuningCache<Config>& cache = engine.Subsystem<TuningCache<Config>>();
        if (!cache.value) {
            const GameEnvironment* env = engine.FindSubsystem<GameEnvironment>();
            cache.value = Config::LoadOrDefault(env ? env->contentDir : std::filesystem::path());
        }
        return *cache.value;
    }
};

}  // namespace game
