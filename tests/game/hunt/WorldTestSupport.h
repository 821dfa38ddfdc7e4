/*
 * Builds what hunt world tests start from: pose and colour configurations made in memory, a floor,
 * and a character from the template. The fixture takes the engine of the panels fixture, points
 * the sdk at a temporary folder and then makes the audio. Ground and Hider create their objects in
 * that same engine and hand back references, not ownership.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/data/CharacterPoseConfig.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "sdk/Sdk.h"
#include "sdk/SdkOptions.h"
#include "tests/game/ui/PanelsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace worldtest {

using EulerByBone = std::map<std::string, engine::Vector3>;

// The config and its clip carry the same name. The pointer turns const on return, so a pose can be
// shared between characters but not changed through it.
inline std::shared_ptr<const game::CharacterPoseConfig> MakePose(const std::string& name, const EulerByBone& bones) {
    auto pose = std::make_shared<game::CharacterPoseConfig>();
    pose->name = name;
    pose->poseAnim = engine::AnimationClip::Pose(name, bones);
    return pose;
}

inline std::shared_ptr<const game::CharacterMaterialConfig> MakeColour(const std::string& name,
                                                                       const engine::Color& colour) {
    auto mat = std::make_shared<game::CharacterMaterialConfig>();
    mat->name = name;
    mat->mat = std::make_shared<engine::Material>(colour, name);
    return mat;
}

// The hunt frame of the panels tests (hub, configuration with every sound, the
// audio player, a save record behind the game flow link) plus the sdk for
// haptics, so a kill's sound and vibration can be seen.
class WorldTest : public panelstest::PanelsTest {
protected:
    WorldTest() {
        sdk::SdkOptions options;
        options.dataDir = dir.path();
        engine.Subsystem<sdk::Sdk>().Configure(options);
        MakeAudio();
    }

    engine::GameObject& Ground() {
        engine::GameObject& ground = engine.CreateGameObject("Ground");
        // A box 1 high centred at y = -0.5 has its top face at y = 0, so characters stand at
        // height zero.
        ground.transform().set_position({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>().set_size({40.0f, 1.0f, 40.0f});
        return ground;
    }

    game::Character& Hider(engine::Transform* parent = nullptr) {
        return game::CharacterTemplate::Build(engine, parent);
    }

    // Members are built before the constructor body runs, so the path is ready when the sdk
    // options need it.
    test_support::TempFolder dir{"world"};
};

}  // namespace worldtest
