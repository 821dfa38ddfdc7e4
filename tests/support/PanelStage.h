#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "sdk/haptics/HapticType.h"
#include "tests/support/TempFolder.h"

namespace game {
class EventGlobalManager;
class GameManager;
class GUIManager;
class UIPanel;
}  // namespace game

namespace test_support {

// What a panel needs and nothing more: the hub, the configuration of the real content,
// the panel manager with the templates the test registers, and the game manager over
// a fresh save in its own folder. The game's start is held back (no consent answer,
// so no level, ads or remote configuration); the local services are configured so
// that vibrations are recorded.
class PanelStage {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `registerPanels` adds the panels under test, e.g. game::RegisterPopupPanels.
    explicit PanelStage(const std::function<void(game::GUIManager&)>& registerPanels);
    ~PanelStage();
    PanelStage(const PanelStage&) = delete;
    PanelStage& operator=(const PanelStage&) = delete;

    engine::Engine& engine() { return engine_; }
    game::GameManager& gm();
    game::GUIManager& gui();
    game::EventGlobalManager& hub();

    void Step(int frames = 1);
    // Whole frames covering `seconds`.
    void StepSeconds(float seconds);

    // Among the open popups.
    bool ShowingPopup(const game::UIPanel* panel);
    // The record as a fresh store on the folder reads it; none when nothing is saved.
    std::optional<game::GameData> Stored() const;
    // Every vibration asked for so far, oldest first.
    std::vector<sdk::HapticType> Vibrations();

private:
    TempFolder dir_;
    engine::Engine engine_;
};

}  // namespace test_support
