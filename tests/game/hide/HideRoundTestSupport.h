#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "game/core/GameManager.h"
#include "game/core/Prefab.h"
#include "game/core/SceneIndex.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/data/CharacterPoseConfig.h"
#include "game/data/LevelConfig.h"
#include "game/hide/BotHunter.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HidePanels.h"
#include "game/hide/HideScene.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterGroup.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/Map.h"
#include "game/ui/GUIManager.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace hide_round_test {

using game::Character;
using game::HideGameController;

constexpr const char* kMapName = "HideTestMap";

inline std::shared_ptr<const game::CharacterPoseConfig> Pose(const std::string& name) {
    auto pose = std::make_shared<game::CharacterPoseConfig>();
    pose->name = name;
    pose->poseAnim = engine::AnimationClip::Pose(name, std::map<std::string, engine::Vector3>{});
    return pose;
}

inline std::shared_ptr<const game::CharacterMaterialConfig> Colour(const std::string& name) {
    auto mat = std::make_shared<game::CharacterMaterialConfig>();
    mat->name = name;
    mat->mat = std::make_shared<engine::Material>(engine::Color(0.3f, 0.6f, 0.2f, 1.0f), name);
    return mat;
}

// The looks every test character offers: one pose and one colour that suit
// its spot, one of each that do not.
struct Looks {
    std::shared_ptr<const game::CharacterPoseConfig> fitPose = Pose("FitPose"), otherPose = Pose("OtherPose");
    std::shared_ptr<const game::CharacterMaterialConfig> fitMat = Colour("FitMat"), otherMat = Colour("OtherMat");

    void Offer(Character& c) const {
        c.poseConfigs = {otherPose, fitPose};
        c.fitPoseConfigs = {fitPose};
        c.materialConfigs = {otherMat, fitMat};
        c.fitMaterialConfigs = {fitMat};
    }
};

// A test map: solo spots in a row ten metres ahead of the spawn point, which
// stands at eye height looking along +Z (turned by `spawnYaw`), then groups.
struct MapLayout {
    int players = 1;  // solo spots the player can take, first in the row
    int others = 3;   // solo spots only computer hiders take
    std::vector<int> groups;
    // Every spot wears the unsuitable pose and colour as authored (found for sure
    // once it can be the player's); off: no authored look.
    bool dressed = false;
    float spawnYaw = 0.0f;
    float minRandomXRot = 0.0f, maxRandomXRot = 0.0f, minRandomYRot = 0.0f, maxRandomYRot = 0.0f;
};

inline game::Prefab TestMap(MapLayout layout, std::shared_ptr<const Looks> looks) {
    return game::Prefab(kMapName, [layout, looks](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& root = e.CreateGameObject(kMapName);
        game::Map& map = root.AddComponent<game::Map>();
        engine::GameObject& spawn = e.CreateGameObject("HunterSpawnPoint", &root.transform());
        spawn.transform().set_position({0.0f, 1.6f, 0.0f});
        spawn.transform().set_eulerAngles({0.0f, layout.spawnYaw, 0.0f});
        map.hunterSpawnPoint = &spawn.transform();
        map.minRandomXRot = layout.minRandomXRot;
        map.maxRandomXRot = layout.maxRandomXRot;
        map.minRandomYRot = layout.minRandomYRot;
        map.maxRandomYRot = layout.maxRandomYRot;
        int total = layout.players + layout.others;
        for (int size : layout.groups) total += size;
        // Centred on the hunter's line of sight, two metres apart.
        float x = -static_cast<float>(total - 1);
        auto place = [&](bool canBePlayer) {
            Character& c = game::CharacterTemplate::Build(e, &root.transform());
            c.canBePlayer = canBePlayer;
            looks->Offer(c);
            if (layout.dressed) {
                c.SetPose(looks->otherPose);
                c.SetMaterial(looks->otherMat);
            }
            c.transform().set_position({x, 0.0f, 10.0f});
            c.transform().set_eulerAngles({0.0f, 180.0f, 0.0f});
            x += 2.0f;
            return engine::Ref<Character>(c);
        };
        for (int i = 0; i < layout.players; ++i) map.characters.push_back(place(true));
        for (int i = 0; i < layout.others; ++i) map.characters.push_back(place(false));
        for (int size : layout.groups) {
            game::CharacterGroup group;
            for (int i = 0; i < size; ++i) group.characters.push_back(place(false));
            map.characterGroups.push_back(group);
        }
        return root;
    });
}

// A hunter with nothing but its aim target, on a child of the template's root:
// it aims (the target moves) and "shoots" without hitting anything.
inline game::Prefab BareHunter() {
    return game::Prefab("BareHunter", [](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& root = e.CreateGameObject("BareHunter");
        engine::GameObject& body = e.CreateGameObject("Body", &root.transform());
        game::BotHunter& hunter = body.AddComponent<game::BotHunter>();
        engine::GameObject& aim = e.CreateGameObject("AimTarget", &root.transform());
        aim.transform().set_localPosition({0.0f, -1.0f, 20.0f});
        hunter.aimTarget = &aim.transform();
        return root;
    });
}

inline game::LevelConfig Level(int hiderCount, const std::string& map = kMapName) {
    game::LevelConfig config;
    config.mapPrefab = map;
    config.isHider = true;
    config.hiderCount = hiderCount;
    return config;
}

inline engine::Vector3 ChestOf(Character& c) { return c.Chest()->position(); }

// The game started over a fresh save, moved on to its hide scene, with the
// level left for the test to build.
struct Round {
    flow_test::TempDir dir;
    flow_test::Launch launch{dir.path()};
    std::shared_ptr<const Looks> looks = std::make_shared<const Looks>();

    explicit Round(bool showHideTut = false) {
        launch.services().initRoundController = [](game::GameMode, const game::MapConfigGroup&) {};
        launch.engine.scenes().Register(static_cast<int>(game::SceneIndex::HideGameplay), "HideGameplay",
                                        &game::HideScene::Build);
        launch.LoadSplash();
        launch.StepSeconds(3.0f);
        gm().data.user.showHideTut = showHideTut;
        game::RegisterHidePanels(*game::GUIManager::Instance());
        launch.engine.scenes().LoadScene(static_cast<int>(game::SceneIndex::HideGameplay));
        launch.Step(2);
    }

    HideGameController& round() { return *HideGameController::Instance; }
    game::GameManager& gm() { return *launch.gm(); }
    game::Map& map() { return *round().CurrentMap(); }
    game::BotHunter& hunter() { return *round().Hunter(); }
    Character& player() { return *round().PlayerCharacter(); }

    // `hunter` empty: the scene's own bot hunter template.
    void Build(const MapLayout& layout, int hiderCount, std::optional<game::Prefab> hunter = BareHunter()) {
        if (hunter) round().botHunterPrefab = *hunter;
        round().Init(Level(hiderCount), TestMap(layout, looks));
        launch.Step();
    }

    std::vector<Character*> Bots() {
        std::vector<Character*> out;
        for (const auto& c : round().BotCharacters()) out.push_back(c.get());
        return out;
    }
    // Every character of the map, solo and grouped.
    std::vector<Character*> Everyone() {
        std::vector<Character*> out;
        for (const auto& c : map().Characters()) out.push_back(c.get());
        for (const auto& g : map().CharacterGroups())
            for (const auto& c : g.characters) out.push_back(c.get());
        return out;
    }
};

}  // namespace hide_round_test
