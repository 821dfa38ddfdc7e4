#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/AimRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "game/core/GameEnvironment.h"
#include "game/hide/BotHunter.h"
#include "game/hide/BotHunterConfig.h"
#include "game/hide/BotHunterTemplate.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/GunLaser.h"
#include "game/hunt/SpeedLineController.h"
#include "tests/game/hunt/HuntGunTestSupport.h"

namespace bothuntertest {

using engine::Vector3;

// Distance from `point` to the line of `ray`.
inline float OffRay(const engine::Ray& ray, const Vector3& point) {
    return Vector3::Cross(point - ray.origin(), ray.direction()).magnitude();
}

// The gun frame (hub, configuration with the sniper's sounds, audio, haptics,
// layers) plus the content folder for the gun's looks, the main camera with its
// brain and manager, the speed lines, and a bot hunter whose hits are recorded.
class BotHunterTest : public guntest::GunTest {
protected:
    BotHunterTest() {
        engine.Subsystem<game::GameEnvironment>().contentDir = guntest::ContentDir();
        cameras = &Cameras();
        speedLines = &game::SpeedLineController::Create(engine);
    }

    // The hunter from the shipped tuning, at `spawn` (eyes there), hits recorded
    // in `kills`; the character in `player` reports as the player's.
    game::BotHunter& MakeHunter(engine::Transform* spawn = nullptr) {
        static const game::BotHunterConfig config = game::BotHunterConfig::Load(guntest::ContentDir());
        engine::GameObject* root = spawn ? game::BotHunterTemplate::Make(config).Instantiate(engine, spawn->position(),
                                                                                             spawn->rotation(), spawn)
                                         : game::BotHunterTemplate::Make(config).Instantiate(
                                               engine, {0.0f, 1.6f, 0.0f}, engine::Quaternion::identity());
        hunter = root->GetComponent<game::BotHunter>();
        hunter->killCharacter = [this](game::Character& c, bool& isPlayer) {
            kills.push_back(&c);
            isPlayer = &c == player;
        };
        return *hunter;
    }

    // Init and AimPose, then long enough for the gun to come up.
    void Raise() {
        hunter->Init();
        hunter->AimPose();
        StepSeconds(game::BotHunter::kAimPoseTime + 0.1f);
    }

    // The aim target at `point`, and a frame for the rig to turn the gun there.
    void AimAt(const Vector3& point) {
        hunter->AimTarget()->set_position(point);
        Step();
    }

    engine::Ray ShotRay() const { return hunter->gunLaser->GetShotRay(); }

    game::Character& HiderAt(const Vector3& position) {
        engine::GameObject& spot = engine.CreateGameObject("Spot");
        spot.transform().set_position(position);
        game::Character& c = game::CharacterTemplate::Build(engine, &spot.transform());
        return c;
    }

    game::CameraManager* cameras = nullptr;
    game::SpeedLineController* speedLines = nullptr;
    game::BotHunter* hunter = nullptr;
    game::Character* player = nullptr;
    std::vector<game::Character*> kills;
};

}  // namespace bothuntertest
