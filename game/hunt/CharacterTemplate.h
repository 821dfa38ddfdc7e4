#pragma once

#include "game/data/HiderBody.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class Character;

// Builds the hider: a humanoid of primitive parts on a root that stands on its
// origin facing +Z. Bones (the paths of GameContent::HiderBonePaths) each carry
// a collider on the "Target" layer, a kinematic rigid body and (below the pelvis)
// a character joint to their parent bone; the head is tagged "Head". The root
// carries the Character, its RagdollController, the ClipPlayer of the poses and
// the Outline highlight with its target ring. The character wears `body`'s body
// colour until SetMaterial; it has no pose and no pose or colour lists (the map sets them).
class CharacterTemplate {
public:
    CharacterTemplate() = delete;

    static constexpr const char* kHeadTag = "Head";
    // The ragdoll's `chest` (what Character::Chest gives, where the bot hunter
    // aims): a marker in the middle of the chest bone, a child of it.
    static constexpr const char* kChestCentreName = "chestCentre";

    static Character& Build(engine::Engine& engine, engine::Transform* parent);
    static Character& Build(engine::Engine& engine, engine::Transform* parent, const HiderBody& body);
};

}  // namespace game
