/*
 * Turns gun looks into a live object tree: Gun, then Sway, then one model per skin, each with a
 * Body that carries the primitives and the muzzle. Build copies the looks into shared storage,
 * because the bullet prefabs it makes read them again whenever they build a bullet with its trails
 * and camera. The skin manager's map ties a skin id to its GunSkinData, and BuildTrails fills a
 * similar map of particle systems. In both, the map is filled before the sync component is added,
 * and Build sets a starting skin in between.
 */
#include "game/hunt/GunTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/AnimatorParam.h"
#include "game/core/GameEnvironment.h"
#include "game/core/Prefab.h"
#include "game/core/TuningCache.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/BulletTrailSkinSync.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/GunSkinSync.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunAnimationEventListener.h"
#include "game/hunt/GunBreathing.h"
#include "game/hunt/GunModels.h"
#include "game/hunt/ImpactBurst.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kIdle = "Idle";
// Names the clip, the state and the trigger parameter at once, so a change here also renames the
// trigger that starts the reload.
constexpr const char* kReload = "Reload";
// Both the path keyed in the clips and the name of the object under each skin's model. The two
// must match, or the animation has nothing to move.
constexpr const char* kBodyPath = "Body";

void Place(engine::Transform& t, const Vector3& position, const Vector3& euler, const Vector3& scale) {
    t.set_localPosition(position);
    t.set_localEulerAngles(euler);
    t.set_localScale(scale);
}

// Idle holds the model at rest; the reload trigger plays the dip once and goes back.
std::shared_ptr<const engine::AnimatorController> MakeController(const GunModels::ReloadClip& look) {
    auto idle = std::make_shared<engine::AnimationClip>(kIdle, 1.0f, true);
    // The rest pose is keyed rather than left out, so the blend back from the reload has a zero
    // position and rotation to end on.
    idle->SetPositionKeys(kBodyPath, {{0.0f, Vector3::zero()}, {1.0f, Vector3::zero()}});
    idle->SetEulerKeys(kBodyPath, {{0.0f, Vector3::zero()}, {1.0f, Vector3::zero()}});

    const float len = look.length;
    const Vector3 down{0.0f, -look.drop, 0.0f};
    const Vector3 tilt{look.dipAngle, 0.0f, look.rollAngle};
    auto reload = std::make_shared<engine::AnimationClip>(kReload, len, false);
    // Key times scale with the length. With length 1 and drop 0.05 the body sinks to y = -0.05 by
    // 0.3, stays there until 0.7 and is back at zero at 1.
    reload->SetPositionKeys(kBodyPath,
                            {{0.0f, Vector3::zero()}, {0.3f * len, down}, {0.7f * len, down}, {len, Vector3::zero()}});
    // Uses the same four times as the position keys, so the tilt and the drop start, hold and end
    // together; change both lists alike.
    reload->SetEulerKeys(kBodyPath,
                         {{0.0f, Vector3::zero()}, {0.3f * len, tilt}, {0.7f * len, tilt}, {len, Vector3::zero()}});
    // soundAt is on the same time axis as the keys and is not scaled: doubling the length from 1
    // to 2 leaves a sound at 0.35 where it was.
    reload->AddEvent(look.soundAt, "ReloadSound");

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(kReload, engine::AnimatorController::ParameterType::Trigger);
    controller->AddState(kIdle, idle);
    controller->AddState(kReload, reload);
    controller->AddTransition(kIdle, kReload, {{kReload, engine::AnimatorController::ConditionMode::If}}, 0.05f);
    // The condition list is empty, so the way back to Idle needs no trigger of its own.
    controller->AddExitTransition(kReload, kIdle, 1.0f, {}, 0.1f);
    return controller;
}

Prefab HitFxPrefab(const GunModels::HitFx& look) {
    ImpactBurst::Look burst;
    burst.count = look.count;
    burst.size = look.size;
    burst.speed = look.speed;
    burst.lifetime = look.lifetime;
    burst.gravity = look.gravity;
    // Both ends of the burst's colour pair get the same value, as the look has just one colour.
    burst.colourA = burst.colourB = look.color;
    // Out of the surface: the effect looks along the hit normal.
    burst.coneAngle = 40.0f;
    // Like the cone angle, these are fixed in code; the look supplies count, size, speed,
    // lifetime, gravity and colour.
    burst.coneRadius = 0.02f;
    burst.endSize = 0.3f;
    return ImpactBurst::Make("HitFx", burst);
}

void MakeTrail(GameObject& go, const GunModels::TrailLook& look) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    auto& main = ps.main();
    main.duration = 1.0f;
    main.looping = true;
    main.startLifetime = look.lifetime;
    main.startSpeed = {0.0f, look.speed};
    // Puffs vary a little at birth: a size of 0.05 gives 0.04 to 0.05.
    main.startSize = {look.size * 0.8f, look.size};
    main.startColor = engine::Color::white();
    // Left behind in the world as the bullet moves on.
    main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // About rate times lifetime puffs are alive at once, so the default 120 a second for 0.4 s
    // needs 48. A look whose product goes above 600 would run into this cap.
    main.maxParticles = 600;
    ps.emission().rateOverTime = look.rate;
    ps.shape().shapeType = engine::ParticleSystem::ShapeType::Cone;
    ps.shape().angle = look.spread;
    ps.shape().radius = 0.005f;
    ps.colorOverLifetime().enabled = true;
    ps.colorOverLifetime().start = look.color;
    ps.colorOverLifetime().end = look.endColor;
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().start = 1.0f;
    // A factor on the birth size, not a size in metres: 0.5 lets a puff born at 0.04 end at 0.02,
    // and 0 shrinks it away.
    ps.sizeOverLifetime().end = look.endSize;
}

// What one skin's bullet needs, held by value or by shared ownership, so a prefab stays usable
// after Build has returned.
struct BulletSetup {
    GunModels::BulletLook look;
    engine::Color color;
    std::shared_ptr<const GunModels> models;
};

// Returns a recipe, not a bullet: the lambda creates the whole object each time it runs. It
// captures one shared, constant setup, so copies of the prefab do not copy the looks.
Prefab BulletPrefab(const std::string& name, BulletSetup setup) {
    auto shared = std::make_shared<const BulletSetup>(std::move(setup));
    return Prefab(name, [shared](engine::Engine& e) -> GameObject& {
        const GunModels::BulletLook& look = shared->look;
        GameObject& root = e.CreateGameObject("Bullet");
        Bullet& bullet = root.AddComponent<Bullet>();

        // The capsule stands along Y; laid along the flight direction.
        auto& model =
            engine::MeshRenderer::CreatePrimitive(e, engine::PrimitiveType::Capsule, "Model", &root.transform());
        // The 90 degree turn about X lays the capsule's Y axis along Z, so the Y scale sets the
        // length. The factors suit a capsule 2 units tall and 1 across: length 0.14 gives 0.07,
        // and radius 0.025 gives 0.05.
        Place(model.transform(), Vector3::zero(), {90.0f, 0.0f, 0.0f},
              {2.0f * look.radius, 0.5f * look.length, 2.0f * look.radius});
        model.set_sharedMaterial(std::make_shared<engine::Material>(shared->color, "Bullet"));

        GameObject& trail = e.CreateGameObject("Trail", &root.transform());
        // The bullet is centred on its root, so half a length back is the tail: z = -0.07 for a
        // length of 0.14.
        trail.transform().set_localPosition({0.0f, 0.0f, -0.5f * look.length});
        // Puffs drift backwards, out of the bullet's tail.
        trail.transform().set_localEulerAngles({0.0f, 180.0f, 0.0f});
        GunTemplate::BuildTrails(e, &trail.transform(), *shared->models);

        GameObject& follow = e.CreateGameObject("VCamFollow", &root.transform());
        GameObject& camGo = e.CreateGameObject("VCam", &follow.transform());
        // The same offset is given as local position and as follow offset, so the camera object
        // already stands in its place before any following is done.
        camGo.transform().set_localPosition(look.cameraOffset);
        auto& cam = camGo.AddComponent<engine::VirtualCamera>();
        cam.set_follow(&follow.transform());
        cam.set_followOffset(look.cameraOffset);
        // The offset is meant in the bullet's frame, so behind stays behind whichever way the shot
        // flies.
        cam.set_bindOffsetToTarget(true);
        cam.set_lookAt(&model.transform());
        cam.set_fieldOfView(look.fieldOfView);
        cam.set_nearClipPlane(0.02f);
        // Live only when the finishing shot hands the view to it.
        cam.set_enabled(false);

        bullet.cameraStopShort = look.cameraStopShort;
        bullet.trailCutoff = look.trailCutoff;
        bullet.model = &model.gameObject();
        bullet.vCamFollow = &follow.transform();
        bullet.vCam = &cam;
        return root;
    });
}

void BuildParts(engine::Engine& e, engine::Transform& body, const std::vector<GunModels::Part>& parts,
                const GunModels::SkinModel& skin, std::map<std::string, std::shared_ptr<engine::Material>>& materials) {
    for (const GunModels::Part& part : parts) {
        auto& renderer = engine::MeshRenderer::CreatePrimitive(e, part.shape, part.name, &body);
        Place(renderer.transform(), part.position, part.rotation, part.scale);
        const engine::Color color = GunModels::ColorOf(part, skin);
        // A part with its own colour gets a key made from its name, such as "Scope#own", which
        // keeps it apart from the palette entries. Other parts use the palette name, so parts of
        // one colour share a material.
        const std::string key = part.rgba ? part.name + "#own" : part.color;
        // The lookup inserts an empty pointer for a new key, which the test below then fills.
        auto& material = materials[key];
        if (!material)
            material = std::make_shared<engine::Material>(color, std::string(engine::EnumName(skin.id)) + "/" + key);
        renderer.set_sharedMaterial(material);
    }
}

}  // namespace

// Read once per run; start-up leaves what it read in the cache.
const GunModels& GunTemplate::LoadModels(engine::Engine& engine) { return TuningCache<GunModels>::Get(engine); }

Gun& GunTemplate::Build(engine::Engine& engine, engine::Transform* parent) {
    return Build(engine, parent, LoadModels(engine));
}

BulletTrailSkinManager& GunTemplate::BuildTrails(engine::Engine& e, engine::Transform* parent,
                                                 const GunModels& models) {
    GameObject& root = e.CreateGameObject("Trails", parent);
    auto& manager = root.AddComponent<BulletTrailSkinManager>();
    for (const GunModels::TrailLook& look : models.trails) {
        GameObject& fx = e.CreateGameObject(std::string(engine::EnumName(look.id)), &root.transform());
        MakeTrail(fx, look);
        // The trail objects all exist from the start, and showing one is a matter of switching it
        // active.
        fx.SetActive(look.id == BulletTrailSkin::Default);
        manager.skinMap[look.id] = fx.GetComponent<engine::ParticleSystem>();
    }
    // Added last, when the map already holds the trails it may have to choose from.
    root.AddComponent<BulletTrailSkinSync>();
    return manager;
}

Gun& GunTemplate::Build(engine::Engine& e, engine::Transform* parent, const GunModels& models) {
    // The caller's models may be gone by the time a bullet is spawned, so the prefabs share this
    // copy instead of a reference to the argument.
    auto shared = std::make_shared<const GunModels>(models);

    GameObject& gunGo = e.CreateGameObject("Gun", parent);
    gunGo.transform().set_localPosition(models.gunOffset);
    Gun& gun = gunGo.AddComponent<Gun>();
    auto& manager = gunGo.AddComponent<GunSkinManager>();
    auto& shake = gunGo.AddComponent<engine::CameraShake>();
    shake.set_direction(models.recoil.direction);
    shake.set_amplitude(models.recoil.amplitude);
    shake.set_frequency(models.recoil.frequency);
    shake.set_duration(models.recoil.duration);
    shake.set_decay(models.recoil.decay);
    gun.skinManager = &manager;
    gun.impulseSource = &shake;
    gun.hitFxPrefab = HitFxPrefab(models.hitFx);

    // A node of its own between gun and skins: the breathing acts on whichever skin is shown and
    // stays apart from the offset on Gun and the reload keys on Body.
    GameObject& sway = e.CreateGameObject("Sway", &gunGo.transform());
    auto& breathing = sway.AddComponent<GunBreathing>();
    breathing.verticalCurve = engine::AnimationCurve(models.breathing.verticalCurve);
    breathing.horizontalCurve = engine::AnimationCurve(models.breathing.horizontalCurve);
    breathing.amplitude = models.breathing.amplitude;
    breathing.frequency = models.breathing.frequency;
    breathing.rotationAmplitude = models.breathing.rotationAmplitude;
    breathing.phaseShift = models.breathing.phaseShift;
    breathing.horizontalAmplitude = models.breathing.horizontalAmplitude;
    breathing.motionSpeed = models.breathing.motionSpeed;

    // One controller serves every skin, which works because each model has a child of the same
    // name for the clips to find.
    const auto controller = MakeController(models.reload);
    for (const GunModels::SkinModel& skin : models.skins) {
        auto type = models.types.find(skin.type);
        // Such a skin gets no model and no entry in the skin map. Read refuses a file like that,
        // so this concerns models put together in code.
        if (type == models.types.end()) continue;
        const std::string name(engine::EnumName(skin.id));
        GameObject& model = e.CreateGameObject(name, &sway.transform());
        GameObject& body = e.CreateGameObject(kBodyPath, &model.transform());
        // Kept per skin, because the same palette name can stand for a different colour in the
        // next one. Both BuildParts calls use it, so type parts and skin details share materials.
        std::map<std::string, std::shared_ptr<engine::Material>> materials;
        BuildParts(e, body.transform(), type->second.parts, skin, materials);
        BuildParts(e, body.transform(), skin.parts, skin, materials);
        // Sits under Body, so the shoot point dips and rolls with the gun during a reload.
        GameObject& muzzle = e.CreateGameObject("Muzzle", &body.transform());
        muzzle.transform().set_localPosition(skin.muzzle.value_or(type->second.muzzle));

        auto& animator = model.AddComponent<engine::Animator>();
        animator.set_controller(controller);
        model.AddComponent<GunAnimationEventListener>().skinManager = &manager;
        auto& data = model.AddComponent<GunSkinData>();
        data.animator = &animator;
        data.shootPoint = &muzzle.transform();
        data.bulletPrefab =
            BulletPrefab("Bullet" + name, {models.bullet, skin.bulletColor.value_or(models.bullet.color), shared});
        // Every model starts hidden; SetSkin after the loop picks the one to show, once the map is
        // complete.
        model.SetActive(false);
        manager.skinMap[skin.id] = &data;
    }
    // Shown until the equipped skin is known (no save record: tools, tests).
    manager.SetSkin(GunSkin::Sniper1);
    // Comes after the starting skin is set, so that default cannot replace a skin chosen by the
    // sync.
    gunGo.AddComponent<GunSkinSync>();
    return gun;
}

}  // namespace game
