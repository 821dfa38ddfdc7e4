#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"
#include "game/hunt/CharacterGroup.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class Character;
class NightMap;

// One map of the game: the characters that may hide on it, where the hunter
// stands, how far the hunter's view may turn, and the map's sky and fog.
class Map : public QoBehaviour {
public:
    // Characters that may hide alone, and groups that hide together.
    std::vector<engine::Ref<Character>> characters;
    std::vector<CharacterGroup> characterGroups;
    engine::Ref<engine::Transform> hunterSpawnPoint;
    // Pitch (X) and yaw (Y) bounds of the hunter's view in degrees, relative to initRot.
    float minXRot = -10.0f, maxXRot = 10.0f, minYRot = -30.0f, maxYRot = 30.0f;
    // Initial Euler angles of the hunter's view.
    engine::Vector3 initRot{};
    // Ranges of RandomAimRotation (degrees).
    float minRandomXRot = 0.0f, maxRandomXRot = 0.0f, minRandomYRot = 0.0f, maxRandomYRot = 0.0f;
    // The sky: its colour at the top; its emission, when not black, at the horizon and below.
    std::shared_ptr<engine::Material> skyboxMat;
    bool enableFog = false;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f, fogEnd = 300.0f;
    // Night levels play the same map in its night look: its own sky, fog and
    // light colour (each kept from the day when not given), and the night-vision
    // behaviour switched on.
    std::shared_ptr<engine::Material> nightSkyboxMat;
    std::optional<engine::Color> nightFogColor;
    std::optional<engine::Color> nightLightColor;
    engine::Ref<NightMap> nightMap;

    // Sky, fog, day or night ambient light, and the speed lines pointed at the
    // main camera and hidden. Run once by the round controller after creating the map.
    void SetupEnvironment(bool isNight);
    // Euler (random X in the X range, random Y in the Y range, 0), each uniform.
    engine::Quaternion RandomAimRotation() const;

    engine::Transform* HunterSpawnPoint() const { return hunterSpawnPoint.get(); }
    const std::vector<engine::Ref<Character>>& Characters() const { return characters; }
    const std::vector<CharacterGroup>& CharacterGroups() const { return characterGroups; }
    float MinXRot() const { return minXRot; }
    float MaxXRot() const { return maxXRot; }
    float MinYRot() const { return minYRot; }
    float MaxYRot() const { return maxYRot; }
    const engine::Vector3& InitRot() const { return initRot; }
};

}  // namespace game
