#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameData.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/SoundClipLibrary.h"
#include "game/ui/UIPanel.h"
#include "tests/support/LogCapture.h"

namespace panelstest {

constexpr float kDt = 1.0f / 60.0f;

// A panel that counts its register / unregister steps and listens to one hub relay.
class TestPanel : public game::UIPanel {
public:
    game::UiPanelType id = game::UiPanelType::None;
    int registers = 0;
    int unregisters = 0;
    int gameStarts = 0;

    game::UiPanelType GetId() const override { return id; }
    void RegisterEvent() override {
        UIPanel::RegisterEvent();
        ++registers;
        if (game::EventGlobalManager* hub = Evm()) hub->OnGameStart.AddListener(this, &TestPanel::OnGameStart);
    }
    void UnregisterEvent() override {
        UIPanel::UnregisterEvent();
        ++unregisters;
        if (game::EventGlobalManager* hub = game::EventGlobalManager::Instance())
            hub->OnGameStart.RemoveListener(this, &TestPanel::OnGameStart);
    }
    // The appear step of the common pattern.
    void Appear() { OnAppear(); }

private:
    void OnGameStart() { ++gameStarts; }
};

// The shared log capture.
using test_support::LogCapture;

inline std::shared_ptr<const engine::AudioClip> SilentClip(const std::string& name, double seconds) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * engine::AudioClip::kDefaultSampleRate));
    return std::make_shared<const engine::AudioClip>(name, std::vector<float>(frames, 0.0f));
}

// The game's frame for the UI framework: a 1080 x 1920 screen, the event
// hub, a configuration naming every panel type and every sound, a save record
// behind the game flow link, and the audio player with short silent clips.
class PanelsTest : public ::testing::Test {
protected:
    PanelsTest()
        : ui(engine.Subsystem<engine::UISystem>()),
          input(engine.Subsystem<engine::Input>()),
          link(engine.Subsystem<game::GameFlowLink>()) {
        ui.SetScreenSize(1080, 1920);
        hub = game::EventGlobalManager::Instance();
        cfg = game::ConfigManager::Instance();
        for (const auto& entry : engine::EnumEntries<game::UiPanelType>())
            cfg->uiConfig.panelInstances.emplace_back(entry.name);
        for (const auto& entry : engine::EnumEntries<game::TypeSound>()) {
            if (entry.value == game::TypeSound::None) continue;
            cfg->audioCfg.listSfx.push_back({std::string(entry.name), entry.value});
        }
        cfg->audioCfg.listBgm = {{"BG", "TrackA"}, {"Boss", "TrackB"}};
        cfg->audioCfg.volumeBgm = 0.6f;
        cfg->audioCfg.volumeSfx = 0.8f;
        link.gameData = [this] { return &data; };
        link.addMoney = [this](int value) {
            credits.push_back(value);
            data.user.money += value;
            hub->OnMoneyChange.Dispatch(true);
        };
        link.saveData = [this] {
            savedMoney.push_back(data.user.money);
            return true;
        };
    }

    // The audio player with a one-second silent clip per sound and two music tracks.
    game::AudioAssistant& MakeAudio() {
        auto clips = std::make_shared<game::SoundClipLibrary>();
        for (const auto& entry : engine::EnumEntries<game::TypeSound>())
            clips->Add(SilentClip(std::string(entry.name), 1.0));
        clips->Add(SilentClip("TrackA", 20.0));
        clips->Add(SilentClip("TrackB", 20.0));
        game::AudioAssistant& audio = engine.CreateGameObject("AudioAssistant").AddComponent<game::AudioAssistant>();
        audio.SetClips(clips);
        return audio;
    }
    engine::AudioRecorder& Sounds() { return *engine.Subsystem<engine::AudioSystem>().recorder(); }

    game::GUIManager& Gui() { return *game::GUIManager::Instance(); }

    // Registers a test panel template for `id`: a popup or a screen frame (by
    // the type's kind), with or without its entry / exit animation. `built`
    // counts the times the builder ran.
    void RegisterTestPanel(game::UiPanelType id, bool animated = false, int* built = nullptr) {
        const bool screen = game::GetPanelType(id) == game::PanelType::Screen;
        const std::string name(engine::EnumName(id));
        Gui().panelLayouts.Register(
            id, game::Prefab(name, [id, animated, built, screen, name](engine::Engine& e) -> engine::GameObject& {
                if (built) ++*built;
                game::PanelFrame frame =
                    screen ? game::PanelFrame::Screen(e, name, name) : game::PanelFrame::Popup(e, name, name);
                if (!animated) {
                    frame.anim->animIn = game::PanelAnim::AnimInType::None;
                    frame.anim->animOut = game::PanelAnim::AnimOutType::None;
                }
                TestPanel& panel = frame.root->AddComponent<TestPanel>();
                panel.id = id;
                frame.Attach(panel);
                return *frame.root;
            }));
    }

    TestPanel* Show(game::UiPanelType id) {
        auto* panel = dynamic_cast<TestPanel*>(Gui().NewPanel(id));
        if (panel) panel->Appear();
        return panel;
    }

    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    void StepSeconds(float seconds, float dt = kDt) { Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt); }

    engine::Engine engine;
    engine::UISystem& ui;
    engine::Input& input;
    game::GameFlowLink& link;
    game::EventGlobalManager* hub = nullptr;
    game::ConfigManager* cfg = nullptr;
    game::GameData data;
    std::vector<int> credits;
    // The balance at each save.
    std::vector<int> savedMoney;
};

}  // namespace panelstest
