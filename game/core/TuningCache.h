#pragma once

#include <filesystem>
#include <optional>
#include <utility>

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

    // Values read from the environment's current content folder.
    static void Put(engine::Engine& engine, Config config) {
        TuningCache<Config>& cache = engine.Subsystem<TuningCache<Config>>();
        cache.value_ = std::move(config);
        cache.from_ = ContentDirOf(engine);
    }

    // The run's values: what start-up read, else the file (or its defaults),
    // read again only when the content folder has changed.
    static const Config& Get(engine::Engine& engine) {
        TuningCache<Config>& cache = engine.Subsystem<TuningCache<Config>>();
        const std::filesystem::path dir = ContentDirOf(engine);
        if (!cache.value_ || cache.from_ != dir) {
            cache.value_ = Config::LoadOrDefault(dir);
            cache.from_ = dir;
        }
        return *cache.value_;
    }

private:
    static std::filesystem::path ContentDirOf(engine::Engine& engine) {
        const GameEnvironment* env = engine.FindSubsystem<GameEnvironment>();
        return env ? env->contentDir : std::filesystem::path();
    }

    std::optional<Config> value_;
    std::filesystem::path from_;
};

}  // namespace game
