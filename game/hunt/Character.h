#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/data/CharacterPoseConfig.h"
#include "game/hunt/ITarget.h"

namespace engine {
class ClipPlayer;
class Material;
class MeshRenderer;
class Outline;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class RagdollController;

// A person hiding in a map: frozen in a pose, wearing a colour, outlined when the
// hiders are revealed, and killed as a ragdoll by a shot. Inactive (not used this
// level), alive, or dead (ragdoll, dead colour, "Dead Character" layer), then
// inactive again 2 s after death.
class Character : public QoBehaviour, public ITarget {
public:
    using PoseList = std::vector<std::shared_ptr<const CharacterPoseConfig>>;
    using MaterialList = std::vector<std::shared_ptr<const CharacterMaterialConfig>>;

    // Filled by the character template / the map.
    engine::Ref<RagdollController> ragdollController;
    engine::Ref<engine::ClipPlayer> soloAnimation;
    engine::Ref<engine::Outline> targetHighlightEffect;
    // Every body part; all of them wear the character's material.
    std::vector<engine::Ref<engine::MeshRenderer>> rend;
    std::shared_ptr<engine::Material> deadMat;
    // Added to the body's colour in the night-vision scope: a warm body shows.
    engine::Color nightGlow = engine::Color::black();
    Prefab bloodFxPrefab;
    bool canBePlayer = false;
    PoseList poseConfigs, fitPoseConfigs;
    MaterialList materialConfigs, fitMaterialConfigs;
    // 0: easy (used on a map's first play); anything else is harder.
    int difficulty = 0;
    // On: a pose keeps the body on the ground: the bones below the root are
    // raised or lowered so the lowest point of the posed body (its colliders)
    // lies on the character's origin, and lying, crouching or kneeling hiders
    // rest on the surface they are put on. Off: poses turn about the pelvis at
    // hip height, and the map places the character to suit (its height offset).
    bool keepOnGround = false;

    // Records the pose and shows it on the body in this very frame. Bones the
    // pose does not name go back to their rest rotation. Null: no change.
    // See keepOnGround.
    void SetPose(std::shared_ptr<const CharacterPoseConfig> poseConfig);
    // Records the colour and puts its material on every body part. Null: no change.
    void SetMaterial(std::shared_ptr<const CharacterMaterialConfig> matConfig);
    // On: each body part wears a copy of its material glowing by nightGlow; a
    // dead body does not glow. Off: the parts still in those copies go back.
    void SetNightGlow(bool on);
    // The player's own hider in hide mode: the terrified pose while the hide
    // tutorial is due, else the default pose, and the default colour. Nothing
    // for a character that cannot be the player.
    void SetInitPoseAndMaterial();
    // Whether the bot hunter finds this character suspicious (a random roll).
    bool IsSus();
    // Probability behind IsSus: 0.75 unless a player character has pose and
    // colour set; then 0.5 / 1.0 for a fitting / other pose, 0.5 less for a fitting colour.
    float SusProbability() const;
    void SetHighlight(bool isHighlighted);
    // Kills the character: blood, ragdoll, impulses (an extra one on `hitBone`
    // when given), death yelp, haptic, dead layer, dead colour, OnHiderKilled,
    // and the body is gone 2 s later. `direction` is the shot's unit direction.
    void GetHit(engine::Rigidbody* hitBone, engine::Vector3 hitPoint, engine::Vector3 direction);
    // True once GetHit has run.
    bool IsDead() const { return _isDead; }

    bool CanBePlayer() const { return canBePlayer; }
    int Difficulty() const { return difficulty; }
    // The ragdoll's chest bone; none without a ragdoll.
    engine::Transform* Chest() const;
    const PoseList& PoseConfigs() const { return poseConfigs; }
    const PoseList& FitPoseConfigs() const { return fitPoseConfigs; }
    const MaterialList& MaterialConfigs() const { return materialConfigs; }
    const MaterialList& FitMaterialConfigs() const { return fitMaterialConfigs; }
    // Current pose / colour; null until set.
    const std::shared_ptr<const CharacterPoseConfig>& PoseConfig() const { return _poseConfig; }
    const std::shared_ptr<const CharacterMaterialConfig>& MaterialConfig() const { return _matConfig; }

    // Seconds from the kill until the body is switched off.
    static constexpr float kDeactivateDelay = 2.0f;
    // Impulses of a kill: on every bone, and the extra one on the bone that was hit.
    static constexpr float kBodyImpulse = 5.0f;
    static constexpr float kHitBoneImpulse = 15.0f;

private:
    // Each part's material before the glow, and the glowing copy it wears.
    std::vector<std::pair<std::shared_ptr<engine::Material>, std::shared_ptr<engine::Material>>> _glow;

    void PutOnGround();

    std::shared_ptr<const CharacterPoseConfig> _poseConfig;
    std::shared_ptr<const CharacterMaterialConfig> _matConfig;
    // The ring's authored end scale; negative until the first highlight caches it.
    float _targetFxEndScale = -1.0f;
    bool _isDead = false;
};

}  // namespace game
