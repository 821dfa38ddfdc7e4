/*
 * Decides whether a hunt level gets a key, builds the key from primitives beside a hider, and
 * announces its pickup. MaybePlace clears Current, asks Rolls, picks a spot and hands the position
 * to Spawn, which registers the new key in Current. Collect sends the event and destroys the
 * object, and OnDestroy then clears Current.
 */
#include "game/hunt/LevelKey.h"

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/AutoRotate.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameLayer.h"
#include "game/core/GameManager.h"
#include "game/core/TuningCache.h"
#include "game/hunt/Character.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/RewardsConfig.h"

namespace game {

namespace {

constexpr engine::Color kGold{1.0f, 0.78f, 0.16f};
constexpr engine::Color kGlow{0.45f, 0.32f, 0.04f};
constexpr float kSpinSpeed = 90.0f;
constexpr float kBesideSpot = 0.8f;
constexpr float kAboveGround = 0.9f;
// Larger than the model, so a key seen through the scope can be hit.
constexpr engine::Vector3 kHitBox{0.55f, 0.8f, 0.55f};

// Position, scale and angles are local to `parent`, so the parts follow the root when it is placed
// and spun.
void Part(engine::Engine& engine, engine::Transform& parent, engine::PrimitiveType type, const char* name,
          engine::Vector3 position, engine::Vector3 scale, engine::Vector3 euler,
          const std::shared_ptr<engine::Material>& material) {
    engine::MeshRenderer& r = engine::MeshRenderer::CreatePrimitive(engine, type, name, &parent);
    r.set_sharedMaterial(material);
    engine::Transform& t = r.transform();
    t.set_localPosition(position);
    t.set_localScale(scale);
    t.set_localEulerAngles(euler);
}

}  // namespace

bool LevelKey::Rolls(engine::Random& random, const RewardsConfig& config, int level, int keyCount) {
    if (level < config.keyLevelFrom || keyCount >= PopupChestRoom::kMaxKeys) return false;
    return random.value() < config.keyChance;
}

void LevelKey::MaybePlace(engine::Engine& engine, const std::vector<engine::Ref<Character>>& hiders) {
    // Cleared before the early returns, so a level without a key does not keep the previous
    // level's one.
    Current.reset();
    const GameManager* gm = GameManager::Instance();
    if (!gm || hiders.empty() || gm->isBonusLevel) return;
    const RewardsConfig& config = TuningCache<RewardsConfig>::Get(engine);
    engine::Random& random = engine.random();
    if (!Rolls(random, config, gm->data.user.level, gm->data.user.KeyCount())) return;
    // The list is known to be non-empty here, so there is at least one index to pick.
    const Character* spot = hiders[static_cast<std::size_t>(random.Range(0, static_cast<int>(hiders.size())))].get();
    if (!spot) return;
    const engine::Transform& t = spot->transform();
    // Sideways follows the hider's own right axis, while the height is along the world's up. A
    // hider at (2, 0, 5) whose right is (1, 0, 0) puts the key at (2.8, 0.9, 5).
    Spawn(engine, t.position() + t.right() * kBesideSpot + engine::Vector3::up() * kAboveGround);
}

LevelKey& LevelKey::Spawn(engine::Engine& engine, engine::Vector3 position) {
    engine::GameObject& root = engine.CreateGameObject("LevelKey");
    root.transform().set_position(position);
    // One material serves all four parts, so a change to it shows on the whole key.
    auto gold = std::make_shared<engine::Material>(kGold, "KeyGold");
    gold->emission = kGlow;
    // Upright: the bow on top, the shaft down, two teeth on one side.
    Part(engine, root.transform(), engine::PrimitiveType::Ring, "Bow", {0.0f, 0.22f, 0.0f}, {0.26f, 0.26f, 0.26f},
         {90.0f, 0.0f, 0.0f}, gold);
    Part(engine, root.transform(), engine::PrimitiveType::Cube, "Shaft", {0.0f, -0.06f, 0.0f}, {0.07f, 0.42f, 0.07f},
         {0.0f, 0.0f, 0.0f}, gold);
    Part(engine, root.transform(), engine::PrimitiveType::Cube, "Tooth1", {0.07f, -0.22f, 0.0f}, {0.1f, 0.05f, 0.06f},
         {0.0f, 0.0f, 0.0f}, gold);
    Part(engine, root.transform(), engine::PrimitiveType::Cube, "Tooth2", {0.06f, -0.12f, 0.0f}, {0.08f, 0.05f, 0.06f},
         {0.0f, 0.0f, 0.0f}, gold);
    // The layer, the hit box and the LevelKey sit on the same object, so a hit on the box finds
    // the ITarget directly.
    root.set_layer(GameLayer::Target());
    engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>();
    box.set_size(kHitBox);
    AutoRotate& spin = root.AddComponent<AutoRotate>();
    spin.axis = RotateAxis::Y;
    spin.speed = kSpinSpeed;
    LevelKey& key = root.AddComponent<LevelKey>();
    // A later Spawn takes this place over; the earlier key stays in the scene but is no longer
    // Current.
    Current = &key;
    return key;
}

void LevelKey::Collect() {
    // Read before the key is destroyed, because listeners get the position and not the key.
    // Without a hub the key still goes, only unannounced.
    const engine::Vector3 at = transform().position();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnCollectKey.Dispatch(at);
    engine().Destroy(gameObject());
}

void LevelKey::OnDestroy() {
    // An older key that is destroyed after a newer one was spawned must not clear the newer one.
    if (Current.get() == this) Current.reset();
}

}  // namespace game
