/*
 * Sets up enough of the game to show panels without playing through its scenes: an engine with a
 * portrait screen, a temporary data folder, the real content, a fixed clock and local services.
 * The constructor fills the environment and the services first, then creates the managers that
 * work from them, and runs one frame. Tests then step time and read back popups, the stored record
 * and vibrations.
 */
#include "tests/support/PanelStage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/ui/GUIManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkOptions.h"
#include "sdk/haptics/LocalHaptics.h"

namespace test_support {

namespace {

std::filesystem::path ContentDir() { return std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content"; }

// Read once for the whole test program.
std::shared_ptr<const game::GameContent> Content() {
    // A function-local static loads the content on the first call; later stages share the same
    // read-only object.
    static const auto content = std::make_shared<const game::GameContent>(game::GameContent::Load(ContentDir()));
    return content;
}

// Sunday 2025-06-01 12:30 local, UTC+1.
std::shared_ptr<const engine::FixedClock> Clock() {
    // The offset is in seconds: 3600 puts 12:30 local at 11:30 UTC. Each call makes a new clock
    // standing at that same moment.
    return std::make_shared<const engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 30, 0, 0, engine::DateTimeKind::Local), 3600));
}

}  // namespace

PanelStage::PanelStage(const std::function<void(game::GUIManager&)>& registerPanels) : dir_("panels") {
    engine_.Subsystem<engine::UISystem>().SetScreenSize(1080, 1920);
    game::GameEnvironment& env = engine_.Subsystem<game::GameEnvironment>();
    env.prefs = std::make_shared<engine::PlayerPrefs>(dir_.path());
    env.contentDir = ContentDir();
    env.content = Content();
    env.clock = Clock();
    // Nobody answers: the start stops before the first level.
    env.services.showConsent = [](const std::function<void()>&) {};

    sdk::SdkOptions options;
    options.dataDir = dir_.path() / "sdk";
    options.settings = sdk::SdkSettings{};
    // The services get the very clock the environment holds, so both agree on the time.
    options.clock = env.clock;
    engine_.Subsystem<sdk::Sdk>().Configure(std::move(options));

    engine_.CreateGameObject("EventGlobalManager").AddComponent<game::EventGlobalManager>();
    engine_.CreateGameObject("ConfigManager").AddComponent<game::ConfigManager>().Set(*env.content);
    game::GUIManager& manager = engine_.CreateGameObject("GUIManager").AddComponent<game::GUIManager>();
    // Panels are registered before the GameManager exists and before the first frame, so they are
    // known by the time the game starts. An empty function registers none.
    if (registerPanels) registerPanels(manager);
    engine_.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    Step();
}

PanelStage::~PanelStage() = default;

game::GameManager& PanelStage::gm() { return *engine_.FindObjectOfType<game::GameManager>(true); }
game::GUIManager& PanelStage::gui() { return *game::GUIManager::Instance(); }
game::EventGlobalManager& PanelStage::hub() { return *game::EventGlobalManager::Instance(); }

void PanelStage::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
}

void PanelStage::StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-4f))); }

bool PanelStage::ShowingPopup(const game::UIPanel* panel) {
    const auto popups = gui().showingPopups();
    return std::find(popups.begin(), popups.end(), panel) != popups.end();
}

std::optional<game::GameData> PanelStage::Stored() const {
    // A second store on the same folder sees what has been written out, not what the running game
    // merely holds.
    engine::PlayerPrefs reopened(dir_.path());
    return game::Database::LoadData(reopened, *Clock());
}

std::vector<sdk::HapticType> PanelStage::Vibrations() {
    std::vector<sdk::HapticType> out;
    // Keeps the order in which the vibrations were recorded and drops everything but their type.
    for (const auto& v : engine_.Subsystem<sdk::Sdk>().localHaptics().vibrations()) out.push_back(v.type);
    return out;
}

}  // namespace test_support
