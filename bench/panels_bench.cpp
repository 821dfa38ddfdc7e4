#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameData.h"
#include "game/ui/DemoPanel.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/UIPanel.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The panel framework on a 1080 x 1920 screen with the sample panels registered.
struct PanelRig {
    PanelRig() {
        engine.Subsystem<engine::UISystem>().SetScreenSize(1080, 1920);
        game::EventGlobalManager::Instance();
        auto* cfg = game::ConfigManager::Instance();
        for (const auto& entry : engine::EnumEntries<game::UiPanelType>())
            cfg->uiConfig.panelInstances.emplace_back(entry.name);
        gui = game::GUIManager::Instance();
        game::DemoPanel::RegisterPanels(gui->panelLayouts);
        engine.Step(kDt);
    }
    void Settle(float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) engine.Step(kDt);
    }
    engine::Engine engine;
    game::GUIManager* gui = nullptr;
};

// Showing a panel that exists: two screens taking turns and a popup piling on
// top, then closing (no frame stepped: the manager's own bookkeeping).
void BM_PanelsShowReusedPanels(benchmark::State& state) {
    PanelRig rig;
    game::DemoPanel::Show(game::UiPanelType::ScreenDemoShop, "shop");
    game::DemoPanel::Show(game::UiPanelType::DemoPopup, "popup");
    rig.Settle(1.0f);
    for (auto _ : state) {
        game::UIPanel* popup = game::DemoPanel::Show(game::UiPanelType::DemoPopup, "again");
        popup->Close();
        benchmark::DoNotOptimize(rig.gui->GetTopPopup());
    }
}
BENCHMARK(BM_PanelsShowReusedPanels);

// Building a generic popup frame from nothing and destroying it.
void BM_PanelsBuildPopupFrame(benchmark::State& state) {
    PanelRig rig;
    for (auto _ : state) {
        game::PanelFrame frame = game::PanelFrame::Popup(rig.engine, "Popup", "TITLE");
        benchmark::DoNotOptimize(frame.window);
        rig.engine.Destroy(*frame.root);
        rig.engine.Step(kDt);
    }
}
BENCHMARK(BM_PanelsBuildPopupFrame);

// One popup's whole entry animation, frame by frame (0.3 s at 60 frames per second).
void BM_PanelsPopupEntryAnimation(benchmark::State& state) {
    PanelRig rig;
    game::DemoPanel* popup = game::DemoPanel::Show(game::UiPanelType::DemoSidePopup, "hi");
    rig.Settle(1.0f);
    for (auto _ : state) {
        popup->OnAppear();
        rig.Settle(0.3f);
    }
}
BENCHMARK(BM_PanelsPopupEntryAnimation);

// A ten-coin claim from the first coin to the last landing.
void BM_PanelsMoneyClaim(benchmark::State& state) {
    PanelRig rig;
    game::GameData data;
    auto& link = rig.engine.Subsystem<game::GameFlowLink>();
    link.gameData = [&data] { return &data; };
    link.addMoney = [&data](int value) { data.user.money += value; };
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(rig.engine, "Canvas");
    auto& fx = canvas.gameObject().AddComponent<game::MoneyClaimFx>();
    for (auto _ : state) {
        fx.ClaimMoney(95, nullptr, 10, 0.05f);
        rig.Settle(2.0f);
    }
    benchmark::DoNotOptimize(data.user.money);
}
BENCHMARK(BM_PanelsMoneyClaim);

}  // namespace
