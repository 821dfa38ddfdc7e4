/*
 * Builds the bot hunter as a prefab: a jointed figure of primitive meshes with a gun, a laser, an
 * aim rig, an animator and three virtual cameras. Make prepares the animator controller once, and
 * Build runs at each instantiation to create the objects and hand the finished links to the
 * BotHunter component. The bones nest as body, pelvis, chest, then head and arms, and both the
 * animation clips and the rig act on that chain. Build's order matters: the gun is placed first,
 * its muzzle is measured, and the hands, laser and aim point are then laid out from the result.
 */
#include "game/hide/BotHunterTemplate.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AimRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/VirtualCamera.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/GunSkinSync.h"
#include "game/hide/BotHunter.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunBreathing.h"
#include "game/hunt/GunLaser.h"
#include "game/hunt/GunTemplate.h"

namespace game {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using Material = std::shared_ptr<engine::Material>;

// The figure is laid out 1.8 m tall and scaled to the configured height.
constexpr float kLayoutHeight = 1.8f;
// The clips address bones by these paths, counted from the body object that carries the animator.
// They have to match the names and nesting that Build gives the bones; a renamed bone would no
// longer be moved by its keys.
constexpr const char* kPelvisPath = "pelvis";
constexpr const char* kChestPath = "pelvis/chest";
constexpr const char* kHeadPath = "pelvis/chest/head";
// Relative to the chest: the aiming bone sits at the right shoulder, where the stock rests.
constexpr const char* kArmsPath = "pelvis/chest/Arms";

// Layout of the figure (metres, at kLayoutHeight), feet on the origin, facing +Z.
constexpr float kHipY = 0.95f;
constexpr float kChestLocalY = 0.05f;  // above the pelvis bone
constexpr float kChestLength = 0.5f;
// The head bone ends up at 0.95 + 0.05 + 0.55 = 1.55 m. The cap's centre is 0.165 above that and
// half its height is 0.0715, so the figure tops out at about 1.79 m, close to kLayoutHeight.
constexpr float kHeadLocalY = 0.55f;  // above the chest bone
constexpr float kHeadRadius = 0.11f;
const Vector3 kArmsLocal{0.1f, 0.47f, 0.04f};  // below the chest bone
// Shoulders and hands in the aiming bone's space; hands on the grip and the fore-end.
const Vector3 kRightShoulder{0.1f, -0.05f, -0.05f};
const Vector3 kRightElbow{0.2f, -0.22f, 0.12f};
const Vector3 kLeftShoulder{-0.3f, -0.05f, -0.05f};
const Vector3 kLeftElbow{-0.2f, -0.25f, 0.25f};
constexpr float kUpperArmRadius = 0.055f;
constexpr float kForearmRadius = 0.045f;
constexpr float kHandRadius = 0.045f;
// The gun's grip and fore-end below its barrel line (gun space of the sniper model).
constexpr float kGripDrop = 0.075f;
constexpr float kForeEndDrop = 0.04f;
constexpr float kForeEndAhead = 0.2f;
// The laser's aim point ahead of the muzzle, on the barrel's line.
constexpr float kLaserAimAhead = 1.0f;
// How much fainter the laser is at its far end.
constexpr float kLaserFade = 0.3f;
constexpr float kIdleLength = 2.0f;
constexpr float kIdleBreath = 1.5f;  // degrees the chest rises and falls
constexpr float kLoseBlend = 0.15f;

// One material per colour, shared by the parts that use it. Build makes a new palette for each
// hunter, so two hunters do not share materials.
struct Palette {
    Material skin, jacket, trousers, boots, cap, gloves, dark;
};

Palette MakePalette(const BotHunterConfig& c) {
    auto make = [](const engine::Color& colour, const char* name) {
        return std::make_shared<engine::Material>(colour, std::string("BotHunter/") + name);
    };
    return Palette{make(c.skinColor, "Skin"),
                   make(c.jacketColor, "Jacket"),
                   make(c.trousersColor, "Trousers"),
                   make(c.bootsColor, "Boots"),
                   make(c.capColor, "Cap"),
                   make(c.glovesColor, "Gloves"),
                   make({0.05f, 0.05f, 0.06f, 1.0f}, "Visor")};
}

// Creates one visible piece under a bone. The scale goes on the piece itself and the bones stay
// unscaled, so stretching a piece does not distort whatever else hangs on the same bone.
engine::MeshRenderer& Part(engine::Engine& e, Transform& parent, PrimitiveType shape, const char* name,
                           const Vector3& position, const Vector3& scale, const Material& material,
                           const Vector3& euler = {}) {
    engine::MeshRenderer& r = engine::MeshRenderer::CreatePrimitive(e, shape, name, &parent);
    r.transform().set_localPosition(position);
    r.transform().set_localEulerAngles(euler);
    r.transform().set_localScale(scale);
    r.set_sharedMaterial(material);
    return r;
}

// A capsule from `a` to `b` (the capsule mesh is 2 tall and 1 across, along Y).
void Segment(engine::Engine& e, Transform& parent, const char* name, const Vector3& a, const Vector3& b, float radius,
             const Material& material) {
    // The mesh is made one radius longer at each end, so it reaches past both points and
    // neighbouring segments overlap at a joint. The sum is halved because the mesh is 2 tall: a
    // thigh with length 0.43 and radius 0.08 gets a Y scale of (0.43 + 0.16) / 2 = 0.295 and is
    // 0.59 m long.
    const Vector3 d = b - a;
    engine::MeshRenderer& r = Part(e, parent, PrimitiveType::Capsule, name, (a + b) * 0.5f,
                                   {radius * 2.0f, (d.magnitude() + 2.0f * radius) * 0.5f, radius * 2.0f}, material);
    // Part has just written its default unrotated angles, so the turn from the mesh's Y axis onto
    // the segment has to come after it.
    r.transform().set_localRotation(engine::Quaternion::FromToRotation(Vector3::up(), d));
}

// An empty, unscaled joint. Parts and further bones hang on it, and it is what the clips and the
// aim rig turn.
GameObject& Bone(engine::Engine& e, Transform& parent, const char* name, const Vector3& local) {
    GameObject& go = e.CreateGameObject(name, &parent);
    go.transform().set_localPosition(local);
    return go;
}

void BuildLegs(engine::Engine& e, Transform& pelvis, const Palette& p) {
    // The legs have no bones of their own and are fixed to the pelvis, so any pelvis turn tips
    // them as well. The Lose clip keeps that turn small, at 4 degrees.
    for (const float side : {-1.0f, 1.0f}) {
        const bool right = side > 0.0f;
        const float x = side * 0.1f;
        Segment(e, pelvis, right ? "ThighR" : "ThighL", {x, -0.02f, 0.0f}, {x, -0.45f, 0.01f}, 0.08f, p.trousers);
        Segment(e, pelvis, right ? "ShinR" : "ShinL", {x, -0.47f, 0.01f}, {x, -0.82f, 0.0f}, 0.065f, p.trousers);
        // The sole is at -0.89 - 0.06 = -0.95, which cancels kHipY and puts it exactly on the
        // body's origin. Change the boot and the hip height together, or the figure floats or
        // sinks.
        Part(e, pelvis, PrimitiveType::Cube, right ? "BootR" : "BootL", {x, -0.89f, 0.04f}, {0.13f, 0.12f, 0.27f},
             p.boots);
    }
}

void BuildTorso(engine::Engine& e, Transform& pelvis, Transform& chest, const Palette& p) {
    // The hips and belt belong to the pelvis and the rest to the chest, so the upper body can turn
    // with the aim while the waist stays put.
    Part(e, pelvis, PrimitiveType::Cube, "Hips", {0.0f, 0.0f, 0.0f}, {0.34f, 0.18f, 0.22f}, p.trousers);
    Part(e, pelvis, PrimitiveType::Cube, "Belt", {0.0f, 0.08f, 0.0f}, {0.35f, 0.05f, 0.23f}, p.boots);
    // A cube is centred on its position, so it is raised by half its length. Its lower edge then
    // sits on the chest bone and the jacket bends from the waist.
    Part(e, chest, PrimitiveType::Cube, "Jacket", {0.0f, kChestLength * 0.5f, 0.0f}, {0.42f, kChestLength, 0.25f},
         p.jacket);
    // A vest of pockets over the jacket, a shade of the boots.
    Part(e, chest, PrimitiveType::Cube, "Vest", {0.0f, 0.28f, 0.02f}, {0.36f, 0.26f, 0.25f}, p.boots);
    Part(e, chest, PrimitiveType::Cylinder, "Neck", {0.0f, kChestLength + 0.03f, 0.0f}, {0.1f, 0.04f, 0.1f}, p.skin);
}

void BuildHead(engine::Engine& e, Transform& head, const Palette& p) {
    const float r = kHeadRadius;
    // Sizes here are multiples of the head radius, so changing kHeadRadius rescales nearly the
    // whole head. The parts sit above the head bone, which makes the head nod about the neck and
    // not about its own centre.
    Part(e, head, PrimitiveType::Sphere, "Face", {0.0f, r, 0.0f}, {2.0f * r, 2.0f * r * 1.08f, 2.0f * r}, p.skin);
    // A hood over the back of the head, a cap over the top with its brim ahead.
    Part(e, head, PrimitiveType::Sphere, "Hood", {0.0f, r * 1.05f, -0.03f}, {2.3f * r, 2.2f * r, 2.2f * r}, p.cap);
    Part(e, head, PrimitiveType::Sphere, "Cap", {0.0f, r * 1.5f, 0.005f}, {2.15f * r, 1.3f * r, 2.15f * r}, p.cap);
    Part(e, head, PrimitiveType::Cube, "Brim", {0.0f, r * 1.45f, r * 1.0f}, {1.7f * r, 0.02f, 1.1f * r}, p.cap);
    Part(e, head, PrimitiveType::Cube, "Visor", {0.0f, r * 1.05f, r * 0.92f}, {1.5f * r, 0.035f, 0.03f}, p.dark);
}

// The arm is a rigid pose in the aiming bone's space: nothing bends at the elbow later, and arms
// and gun turn as one piece. Build passes the hand's place in because it depends on the configured
// gun reach.
void BuildArm(engine::Engine& e, Transform& arms, bool right, const Vector3& hand, const Palette& p) {
    const Vector3 shoulder = right ? kRightShoulder : kLeftShoulder;
    const Vector3 elbow = right ? kRightElbow : kLeftElbow;
    Part(e, arms, PrimitiveType::Sphere, right ? "ShoulderR" : "ShoulderL", shoulder, Vector3(0.13f, 0.13f, 0.13f),
         p.jacket);
    Segment(e, arms, right ? "UpperArmR" : "UpperArmL", shoulder, elbow, kUpperArmRadius, p.jacket);
    Segment(e, arms, right ? "ForearmR" : "ForearmL", elbow, hand, kForearmRadius, p.jacket);
    Part(e, arms, PrimitiveType::Sphere, right ? "HandR" : "HandL", hand, Vector3(2.0f, 2.0f, 2.0f) * kHandRadius,
         p.gloves);
}

// The first-person gun of the shop's skins, held by the bot: the skin is fixed
// (no sync with the player's choice) and the sway is off, so the barrel stays on
// the line the rig aims.
Gun& BuildGun(engine::Engine& e, Transform& arms) {
    Gun& gun = GunTemplate::Build(e, &arms);
    if (auto* sync = gun.GetComponent<GunSkinSync>()) {
        // Destruction waits for the end of the frame, so the component is switched off first to
        // keep it from acting on the gun until then. The same goes for the sway below.
        sync->set_enabled(false);
        e.Destroy(*sync);
    }
    if (auto* sway = gun.gameObject().GetComponentInChildren<GunBreathing>(true)) {
        sway->set_enabled(false);
        // Any offset the sway object carried is cleared too. Otherwise it would remain for good
        // and tilt or shift the barrel away from the line the rig aims.
        sway->transform().set_localPosition(Vector3::zero());
        sway->transform().set_localRotation(engine::Quaternion::identity());
        e.Destroy(*sway);
    }
    // Build moves the gun sideways by the muzzle's measured offset, which is only correct if the
    // gun starts unrotated and centred on the bone.
    gun.transform().set_localPosition(Vector3::zero());
    gun.transform().set_localRotation(engine::Quaternion::identity());
    gun.SkinManager()->SetSkin(BotHunter::kSkin);
    return gun;
}

// Makes the two clips and the single transition, from idle to the slump, fired by the lose
// trigger. No transition leads back, so a hunter that has slumped stays that way.
std::shared_ptr<const engine::AnimatorController> MakeController(const BotHunterConfig& c) {
    const Vector3 lowered{c.loweredPitch, 0.0f, 0.0f};
    const Vector3 armsRest = kArmsLocal;

    auto idle = std::make_shared<engine::AnimationClip>(BotHunterTemplate::kIdleState, kIdleLength, true);
    // Positive pitch tips forward, so the negative key leans the chest back by 1.5 degrees halfway
    // through. First and last keys are equal, which keeps the loop free of a jump.
    idle->SetEulerKeys(
        kChestPath,
        {{0.0f, Vector3::zero()}, {kIdleLength * 0.5f, {-kIdleBreath, 0.0f, 0.0f}}, {kIdleLength, Vector3::zero()}});
    // The arms hold the same lowered pose that the Lose clip starts from, so blending between the
    // clips does not jerk the gun.
    idle->SetEulerKeys(kArmsPath, {{0.0f, lowered}, {kIdleLength, lowered}});
    idle->SetPositionKeys(kArmsPath, {{0.0f, armsRest}, {kIdleLength, armsRest}});
    idle->SetEulerKeys(kHeadPath, {{0.0f, Vector3::zero()}, {kIdleLength, Vector3::zero()}});

    // A shrug (shoulders up, head aside), then a slump with the gun hanging.
    const float len = c.loseTime;
    const Vector3 shrugged = armsRest + Vector3{0.0f, c.loseShrug, 0.0f};
    // A fifth of the way from the lowered pitch to straight down: with the default 40 degrees this
    // is 40 + 50 * 0.2 = 50.
    const Vector3 hanging{c.loweredPitch + (90.0f - c.loweredPitch) * 0.2f, 0.0f, 0.0f};
    auto lose = std::make_shared<engine::AnimationClip>(BotHunterTemplate::kLoseState, len, false);
    // Key times are fractions of the configured length, so the shape survives retuning. With the
    // default 0.8 s the shrug peaks at 0.28 s, the arms bone having risen from 0.47 to 0.53, and
    // it is back at rest by the end.
    lose->SetPositionKeys(kArmsPath, {{0.0f, armsRest}, {0.35f * len, shrugged}, {len, armsRest}});
    lose->SetEulerKeys(kArmsPath, {{0.0f, lowered}, {0.35f * len, lowered}, {len, hanging}});
    lose->SetEulerKeys(
        kChestPath,
        {{0.0f, Vector3::zero()}, {0.35f * len, {-4.0f, 0.0f, 0.0f}}, {len, {c.loseChestBend, 0.0f, 0.0f}}});
    lose->SetEulerKeys(
        kHeadPath, {{0.0f, Vector3::zero()}, {0.35f * len, {-8.0f, 0.0f, 12.0f}}, {len, {c.loseHeadDrop, 0.0f, 0.0f}}});
    // Turns add up along the bone chain. With the default values and the rig at weight 0, the head
    // ends at 4 + 18 + 30 = 52 degrees of pitch and the arms at 4 + 18 + 50 = 72.
    lose->SetEulerKeys(kPelvisPath, {{0.0f, Vector3::zero()}, {len, {4.0f, 0.0f, 0.0f}}});

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(BotHunter::kLoseTrigger, engine::AnimatorController::ParameterType::Trigger);
    controller->AddState(BotHunterTemplate::kIdleState, idle);
    controller->AddState(BotHunterTemplate::kLoseState, lose);
    controller->AddTransition(BotHunterTemplate::kIdleState, BotHunterTemplate::kLoseState,
                              {{BotHunter::kLoseTrigger, engine::AnimatorController::ConditionMode::If}}, kLoseBlend);
    return controller;
}

// Creates a camera under the root, so its position is counted from the hunter's eyes and is not
// affected by the body's scale. What it looks at is left unset; Build sets that for the hunter's
// own view alone.
engine::VirtualCamera& MakeVCam(engine::Engine& e, Transform& root, const char* name,
                                const BotHunterConfig::Camera& look, bool followZoom) {
    GameObject& go = e.CreateGameObject(name, &root);
    go.transform().set_localPosition(look.position);
    auto& cam = go.AddComponent<engine::VirtualCamera>();
    cam.set_fieldOfView(look.fieldOfView);
    cam.set_lookAtOffset(look.lookAtOffset);
    // The cameras stand close to the figure, and a larger near plane could cut into the arms and
    // gun.
    cam.set_nearClipPlane(0.05f);
    cam.followZoom().enabled = followZoom;
    cam.followZoom().minFov = look.minFov;
    cam.followZoom().maxFov = look.maxFov;
    return cam;
}

engine::GameObject& Build(engine::Engine& e, const BotHunterConfig& c,
                          const std::shared_ptr<const engine::AnimatorController>& controller) {
    GameObject& root = e.CreateGameObject(BotHunterTemplate::kName);
    BotHunter& hunter = root.AddComponent<BotHunter>();
    const Palette p = MakePalette(c);

    // The root is at eye level, so the body drops by the eye height to put the feet on the floor.
    // Only the body is scaled: the feet lie on its origin and stay down, and the cameras and aim
    // target keep plain metres. A height of 1.98 gives a scale of 1.1.
    GameObject& body = Bone(e, root.transform(), BotHunterTemplate::kBodyName, {0.0f, -c.eyeHeight, 0.0f});
    const float s = c.height / kLayoutHeight;
    body.transform().set_localScale({s, s, s});
    GameObject& pelvis = Bone(e, body.transform(), kPelvisPath, {0.0f, kHipY, 0.0f});
    GameObject& chest = Bone(e, pelvis.transform(), "chest", {0.0f, kChestLocalY, 0.0f});
    GameObject& head = Bone(e, chest.transform(), "head", {0.0f, kHeadLocalY, 0.0f});
    GameObject& arms = Bone(e, chest.transform(), BotHunterTemplate::kArmsName, kArmsLocal);
    // The same pitch as the idle clip's, so the gun is already lowered before the animator has
    // run.
    arms.transform().set_localEulerAngles({c.loweredPitch, 0.0f, 0.0f});
    BuildLegs(e, pelvis.transform(), p);
    BuildTorso(e, pelvis.transform(), chest.transform(), p);
    BuildHead(e, head.transform(), p);

    // The gun on the aiming bone, its muzzle moved onto the bone's forward axis:
    // aiming the bone at a point then puts the barrel's line through it.
    Gun& gun = BuildGun(e, arms.transform());
    Transform* muzzle = gun.ShotPoint();
    Transform& gunT = gun.transform();
    gunT.set_localPosition({0.0f, 0.0f, c.gunReach});
    float muzzleAhead = c.gunReach;
    if (muzzle) {
        // Measuring in the bone's own space cancels the body's scale and the arms' pitch. A muzzle
        // found at (0.01, 0.05, 0.9) moves the gun to (-0.01, -0.05, gunReach), which leaves the
        // muzzle at (0, 0, 0.9). The shift is sideways only, so m.z still holds afterwards.
        const Vector3 m = arms.transform().InverseTransformPoint(muzzle->position());
        gunT.set_localPosition({-m.x, -m.y, c.gunReach});
        muzzleAhead = m.z;
    } else {
        // Without a muzzle on the gun, an empty bone at the grip's distance takes its place, so
        // the laser still has a starting point on the axis.
        muzzle = &Bone(e, arms.transform(), "Muzzle", {0.0f, 0.0f, muzzleAhead}).transform();
    }
    // The barrel line is now the bone's axis, so the hands are simply set below it. At the default
    // reach the right hand is 0.3 ahead of the bone and the left 0.5.
    BuildArm(e, arms.transform(), true, {0.0f, -kGripDrop, c.gunReach}, p);
    BuildArm(e, arms.transform(), false, {0.0f, -kForeEndDrop, c.gunReach + kForeEndAhead}, p);

    GameObject& aimPoint =
        Bone(e, arms.transform(), BotHunterTemplate::kLaserAimPointName, {0.0f, 0.0f, muzzleAhead + kLaserAimAhead});
    GameObject& laserGo = e.CreateGameObject(BotHunterTemplate::kLaserName, &arms.transform());
    auto& line = laserGo.AddComponent<engine::LineRenderer>();
    line.set_width(c.laserWidth);
    line.set_startColor(c.laserColor);
    engine::Color far = c.laserColor;
    // The fade applies to the configured alpha: the default 0.9 becomes 0.27 at the far end.
    far.a *= kLaserFade;
    line.set_endColor(far);
    line.set_useWorldSpace(true);
    auto& laser = laserGo.AddComponent<GunLaser>();
    laser.shotPoint = muzzle;
    laser.aimPoint = &aimPoint.transform();
    laser.laserLine = &line;

    // The animator goes on the body, not the root, because the clip paths begin at the pelvis.
    auto& animator = body.AddComponent<engine::Animator>();
    animator.set_controller(controller);

    // The target hangs on the root and not on a bone the rig turns. Otherwise turning the bone
    // would carry away the very point it is aiming at.
    GameObject& target = Bone(e, root.transform(), BotHunterTemplate::kAimTargetName, c.aimTargetOffset);
    auto& rig = root.AddComponent<engine::AimRig>();
    rig.set_aimAxis(Vector3::forward());
    rig.set_target(&target.transform());
    // Bones are listed parent first. The chest's partial turn carries the arms along, so the arms'
    // full-weight aim has to be worked out after it for the barrel to meet the target.
    rig.AddBone(chest.transform(), c.chestAimWeight);
    rig.AddBone(head.transform(), c.headAimWeight);
    rig.AddBone(arms.transform(), 1.0f);
    // The hunter starts with the gun lowered, posed by the animator alone; raising this weight
    // brings the aim in.
    rig.set_weight(0.0f);

    // Over the shoulder, turned with the aim: the gun stays in view wherever it points.
    engine::VirtualCamera& own =
        MakeVCam(e, root.transform(), BotHunterTemplate::kHunterVCamName, c.hunterCamera, false);
    // Following the arms bone replaces the root-based position MakeVCam gave it. Binding the
    // offset to the bone swings the camera round the shoulder as the aim turns.
    own.set_follow(&arms.transform());
    own.set_followOffset(c.hunterCamera.position);
    own.set_bindOffsetToTarget(true);
    own.set_lookAt(&target.transform());
    engine::VirtualCamera& look = MakeVCam(e, root.transform(), BotHunterTemplate::kLookVCamName, c.lookCamera, true);
    engine::VirtualCamera& spectator =
        MakeVCam(e, root.transform(), BotHunterTemplate::kSpectatorVCamName, c.spectatorCamera, true);
    // Off until the round points them at a hider; the hunter's own view goes live first.
    look.set_enabled(false);
    spectator.set_enabled(false);

    // The component was added before these objects existed and gets its links only here, so
    // nothing it does on being added can rely on them.
    hunter.animator = &animator;
    hunter.gun = &gun;
    hunter.gunLaser = &laser;
    hunter.aimTarget = &target.transform();
    hunter.aimRigLayout = &rig;
    hunter.botHunterVCam = &own;
    hunter.characterLookVCam = &look;
    hunter.characterSpecVCam = &spectator;
    hunter.viewMaxLookUp = c.hunterCamera.maxLookUp;
    return root;
}

}  // namespace

// The controller is built once and shared read-only by the hunters made from this prefab. The
// config is captured by value, so the caller's copy may go away, and later changes to it have no
// effect.
Prefab BotHunterTemplate::Make(const BotHunterConfig& config) {
    auto controller = MakeController(config);
    return Prefab(kName, [config, controller](engine::Engine& engine) -> engine::GameObject& {
        return Build(engine, config, controller);
    });
}

}  // namespace game
