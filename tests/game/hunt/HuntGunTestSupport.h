/*
 * Sets up an engine with silent clips and recorded vibrations, as a base class for gun tests. The
 * constructor prepares the services first and the audio player after them, then writes two gun
 * skins into the panels frame's configuration. Those skins name their sounds by string, so the
 * same strings must be among the clips added before. Tests then fetch gun models, count vibrations
 * and build a camera through the helpers.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "game/core/GameLayer.h"
#include "game/core/SimplePool.h"
#include "game/data/GunSkinConfig.h"
#include "game/hunt/CameraManager.h"
#include "game/hunt/GunModels.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/SoundClipLibrary.h"
#include "sdk/Sdk.h"
#include "sdk/SdkOptions.h"
#include "sdk/haptics/LocalHaptics.h"
#include "tests/game/ui/PanelsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace guntest {

inline std::filesystem::path ContentDir() { return std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content"; }

// The gun's frame: the panels frame (hub, configuration, save record behind
// the link), the sdk for haptics, the game's layers, the audio player with a
// clip per sound and per gun sound, and two gun skins with sounds of their own.
class GunTest : public panelstest::PanelsTest {
protected:
    GunTest() {
        sdk::SdkOptions options;
        options.dataDir = dir.path();
        engine.Subsystem<sdk::Sdk>().Configure(options);
        game::GameLayer::Register(engine);

        auto clips = std::make_shared<game::SoundClipLibrary>();
        // Clips are named after the enum entries, so a sound added to TypeSound gets its clip here
        // with no further change.
        for (const auto& entry : engine::EnumEntries<game::TypeSound>())
            clips->Add(panelstest::SilentClip(std::string(entry.name), 0.2));
        for (const char* name : {"SniperShot", "SniperReload", "RifleShot", "RifleReload"})
            clips->Add(panelstest::SilentClip(name, 0.2));
        audio = &engine.CreateGameObject("AudioAssistant").AddComponent<game::AudioAssistant>();
        audio->SetClips(clips);

        cfg->gameCfg.gunSkinConfigGroup.skinConfigs = {Config(game::GunSkin::Sniper1, "SniperShot", "SniperReload"),
                                                       Config(game::GunSkin::Rifle1, "RifleShot", "RifleReload")};
    }
    // This body runs before the base class lets go of the engine, so the pool is emptied while
    // that engine still exists.
    ~GunTest() override { game::SimplePool::ClearPool(); }

    static game::GunSkinConfig Config(game::GunSkin id, std::string shot, std::string reload) {
        game::GunSkinConfig c;
        c.id = id;
        c.shotSound = std::move(shot);
        c.reloadSound = std::move(reload);
        return c;
    }
    static const game::GunModels& Models() {
        // Loaded on the first call and shared by every later test in the process, hence const.
        static const game::GunModels models = game::GunModels::Load(ContentDir());
        return models;
    }

    int Vibrations(sdk::HapticType type) {
        int n = 0;
        for (const auto& v : engine.Subsystem<sdk::Sdk>().localHaptics().vibrations())
            if (v.type == type) ++n;
        return n;
    }

    // A main camera with its brain and the camera manager.
    game::CameraManager& Cameras() {
        // Each call makes another object tagged MainCamera, so one call per test is enough.
        engine::GameObject& cam = engine.CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        cam.AddComponent<engine::Camera>();
        auto& brain = cam.AddComponent<engine::CameraBrain>();
        brain.defaultBlend().time = 0.5f;
        auto& manager = cam.AddComponent<game::CameraManager>();
        manager.cameraBrain = &brain;
        return manager;
    }

    // As a member it exists before the constructor body, which hands its path to the sdk.
    test_support::TempFolder dir{"guns"};
    game::AudioAssistant* audio = nullptr;
};

}  // namespace guntest
