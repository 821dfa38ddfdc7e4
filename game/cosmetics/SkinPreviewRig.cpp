/*
 * Builds the preview's object tree: a root carrying a SkinPreview, and two child set-ups, each
 * filled by one of the caller's makers. Once a maker returns, its manager loses the sync
 * component, has its renderers or effects disabled, and is handed to the SkinPreview. Both set-ups
 * are switched off last, after everything under them is in place.
 */
#include "game/cosmetics/SkinPreviewRig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/BulletTrailSkinSync.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/GunSkinSync.h"
#include "game/cosmetics/SkinPreview.h"

namespace game {

// Both makers must be callable: an empty std::function throws when it is called, by which time the
// root and both set-ups already exist.
SkinPreview& SkinPreviewRig::Build(engine::Engine& engine, const GunMaker& makeGun, const TrailMaker& makeTrails) {
    engine::GameObject& root = engine.CreateGameObject("SkinPreview");
    engine::GameObject& gunSetup = engine.CreateGameObject("GunPreview", &root.transform());
    engine::GameObject& trailSetup = engine.CreateGameObject("BulletTrailPreview", &root.transform());
    SkinPreview& preview = root.AddComponent<SkinPreview>();
    preview.gunPreview = &gunSetup;
    preview.bulletTrailPreview = &trailSetup;

    GunSkinManager& guns = makeGun(gunSetup.transform());
    guns.transform().set_localPosition(engine::Vector3::zero());
    // The preview shows the pressed skin, not the equipped one.
    if (GunSkinSync* sync = guns.gameObject().GetComponent<GunSkinSync>()) engine.Destroy(*sync);
    // Disabling the renderers rather than their objects leaves the active state free for
    // SkinPreview to switch.
    for (engine::MeshRenderer* renderer : guns.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->set_enabled(false);
    preview.gunSkinManager = &guns;

    BulletTrailSkinManager& trails = makeTrails(trailSetup.transform());
    if (BulletTrailSkinSync* sync = trails.gameObject().GetComponent<BulletTrailSkinSync>()) engine.Destroy(*sync);
    for (engine::ParticleSystem* effect : trails.gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        effect->set_enabled(false);
    preview.bulletTrailSkinManager = &trails;

    // Off until the shop opens (the preview's own first frame does the same).
    gunSetup.SetActive(false);
    trailSetup.SetActive(false);
    return preview;
}

}  // namespace game
