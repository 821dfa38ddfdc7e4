#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/flow/GameScenes.h"
#include "tests/support/TempFolder.h"

namespace flow_test {

// The shared scratch folder, under the name the flow tests use.
using TempDir = test_support::TempFolder;

inline std::filesystem::path ContentDir() { return std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content"; }

// The real content, read once for the whole test run.
inline const game::GameContent& RealContent() {
    static const game::GameContent content = game::GameContent::Load(ContentDir());
    return content;
}

inline std::shared_ptr<const engine::FixedClock> TestClock() {
    return std::make_shared<const engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 30, 5, 0, engine::DateTimeKind::Local), 3600));
}

// One launch of the game over a data folder: an engine with the game's scenes
// registered and the environment filled; the record lives in `dataDir`.
class Launch {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit Launch(const std::filesystem::path& dataDir, std::optional<game::GameContent> content = std::nullopt)
        : dataDir_(dataDir) {
        env().prefs = std::make_shared<engine::PlayerPrefs>(dataDir);
        env().contentDir = ContentDir();
        env().content = std::make_shared<const game::GameContent>(content ? std::move(*content) : RealContent());
        env().clock = TestClock();
        game::GameScenes::RegisterAll(engine);
    }

    game::GameEnvironment& env() { return engine.Subsystem<game::GameEnvironment>(); }
    game::GameEnvironment::Services& services() { return env().services; }

    void LoadSplash() {
        engine.scenes().LoadScene(static_cast<int>(game::SceneIndex::Splash));
        engine.Step(kStep);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep) + 1); }

    game::GameManager* gm() const { return engine.FindObjectOfType<game::GameManager>(true); }
    int activeScene() { return engine.scenes().activeScene().buildIndex(); }

    // The record as a fresh store on the same folder reads it.
    std::optional<game::GameData> Stored() const {
        engine::PlayerPrefs reopened(dataDir_);
        return game::Database::LoadData(reopened, *TestClock());
    }

    engine::Engine engine;

private:
    std::filesystem::path dataDir_;
};

}  // namespace flow_test
