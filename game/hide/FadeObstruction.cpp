/*
 * Turns scenery see-through while it stands between this object and its target, and gives it back
 * its own material afterwards. Each late update casts a sphere towards the target, restores faded
 * renderers that no longer block, then fades the current blockers. The entries remember a
 * renderer's solid material and its faded copy, so a renderer that blocks again reuses the copy.
 * Disabling or destroying the component restores whatever is still faded.
 */
#include "game/hide/FadeObstruction.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayer.h"
#include "game/hunt/Character.h"

namespace game {

namespace {

// A layer outside 0 to 31 gives no bit, so clearing it leaves the mask as it was; shifting by such
// a number would be undefined.
int LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }

// Hiders alive or dead stay as they are: they are what the player looks for.
bool IsCharacterPart(const engine::GameObject& object) {
    const int layer = object.layer();
    if (layer >= 0 && (layer == GameLayer::Target() || layer == GameLayer::DeadCharacter())) return true;
    return object.GetComponentInParent<Character>() != nullptr;
}

}  // namespace

void FadeObstruction::SetTarget(engine::Transform* newTarget) { target = newTarget; }

bool FadeObstruction::IsFaded(const engine::MeshRenderer& renderer) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.isFaded && e.renderer.get() == &renderer; });
}

int FadeObstruction::FadedCount() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.isFaded && e.renderer; }));
}

std::vector<engine::MeshRenderer*> FadeObstruction::FindBlockers() {
    std::vector<engine::MeshRenderer*> out;
    const engine::Transform* goal = target.get();
    if (!goal) return out;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 toTarget = goal->position() - from;
    const float distance = toTarget.magnitude();
    // The cast needs a direction, and a target at practically the same spot gives none.
    if (distance <= 1e-4f) return out;

    // The mask drops both hider layers from the cast; IsCharacterPart still has to catch character
    // parts that sit on other layers.
    const int mask =
        engine::Physics::DefaultRaycastLayers & ~LayerBit(GameLayer::Target()) & ~LayerBit(GameLayer::DeadCharacter());
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::World(engine()).SphereCastAll(engine::Ray(from, toTarget), castRadius, distance, mask);
    for (const engine::RaycastHit& hit : hits) {
        const engine::GameObject* object = hit.gameObject();
        if (!object || IsCharacterPart(*object)) continue;
        // One hit fades the whole object below the collider, so several hits can lead to the same
        // renderer; the search keeps it in the list once.
        for (engine::MeshRenderer* r : object->GetComponentsInChildren<engine::MeshRenderer>())
            if (!IsCharacterPart(r->gameObject()) && std::find(out.begin(), out.end(), r) == out.end())
                out.push_back(r);
    }
    return out;
}

void FadeObstruction::Fade(Entry& entry) {
    engine::MeshRenderer& r = *entry.renderer;
    const std::shared_ptr<engine::Material>& current = r.sharedMaterial();
    if (!entry.faded || (current != entry.faded && current != entry.solid)) {
        // First fade, or someone gave the renderer a new look since: copy that one.
        entry.solid = current;
        // The material may be shared with other renderers, so the alpha is changed on a copy and
        // they stay solid.
        entry.faded = current ? current->Clone() : std::make_shared<engine::Material>("Default (Faded)");
    }
    // The renderer may have its own alpha already; never make it more solid.
    entry.faded->color.a = std::min(fadeAlpha, entry.solid ? entry.solid->color.a : 1.0f);
    // With a fadeAlpha of 0.3, a solid material ends at 0.3 and one whose alpha is already 0.1
    // stays at 0.1.
    entry.faded->transparent = true;
    if (current != entry.faded) r.set_sharedMaterial(entry.faded);
    entry.isFaded = true;
}

void FadeObstruction::Restore(Entry& entry) {
    if (!entry.isFaded) return;
    entry.isFaded = false;
    engine::MeshRenderer* r = entry.renderer.get();
    // A look set by someone else while faded is theirs to keep.
    if (r && r->sharedMaterial() == entry.faded) r->set_sharedMaterial(entry.solid);
}

void FadeObstruction::RestoreAll() {
    for (Entry& e : _entries) Restore(e);
}

void FadeObstruction::LateUpdate() {
    // Entries of destroyed renderers go first, because Fade dereferences the renderer without a
    // check.
    std::erase_if(_entries, [](const Entry& e) { return !e.renderer; });
    const std::vector<engine::MeshRenderer*> blockers = FindBlockers();
    for (Entry& e : _entries)
        if (std::find(blockers.begin(), blockers.end(), e.renderer.get()) == blockers.end()) Restore(e);
    for (engine::MeshRenderer* r : blockers) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.renderer.get() == r; });
        if (it == _entries.end()) {
            _entries.push_back(Entry{engine::Ref<engine::MeshRenderer>(r), nullptr, nullptr, false});
            it = std::prev(_entries.end());
        }
        Fade(*it);
    }
}

void FadeObstruction::OnDisable() { RestoreAll(); }

void FadeObstruction::OnDestroy() {
    RestoreAll();
    _entries.clear();
}

}  // namespace game
