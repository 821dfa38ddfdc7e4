#include "game/bonus/RangeTargetTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/GameLayer.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/ImpactBurst.h"
#include "game/hunt/Target.h"

namespace game {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* kIdle = "Idle";
constexpr const char* kMoving = "Moving";
constexpr const char* kKilled = "Killed";

// The trolley that rides the rail, and the hinge on its top.
constexpr float kTrolleyHeight = 0.28f;
constexpr float kHingeHeight = kTrolleyHeight + 0.04f;
// The painted layers of a board stand this far in front of each other.
constexpr float kPaintStep = 0.008f;
// The head and the bull stick out of the board this much, so a shot at them meets them first.
constexpr float kCentreLead = 0.03f;

engine::MeshRenderer& Piece(engine::Engine& e, engine::Transform& parent, PrimitiveType shape, const std::string& name,
                            Vector3 position, Vector3 scale, const std::shared_ptr<engine::Material>& paint,
                            Vector3 euler = Vector3::zero()) {
    engine::MeshRenderer& r = engine::MeshRenderer::CreatePrimitive(e, shape, name, &parent);
    engine::Transform& t = r.gameObject().transform();
    t.set_localPosition(position);
    t.set_localEulerAngles(euler);
    t.set_localScale(scale);
    r.set_sharedMaterial(paint);
    return r;
}

// A disc facing the hunter (-Z): a flat cylinder turned onto its side.
engine::MeshRenderer& Disc(engine::Engine& e, engine::Transform& parent, const std::string& name, Vector3 centre,
                           float diameter, float thickness, const std::shared_ptr<engine::Material>& paint) {
    return Piece(e, parent, PrimitiveType::Cylinder, name, centre, {diameter, thickness * 0.5f, diameter}, paint,
                 {90.0f, 0.0f, 0.0f});
}

// A box collider over the piece's own unit shape, on the layer a shot kills.
void Hittable(engine::MeshRenderer& piece, Vector3 size = Vector3::one()) {
    piece.gameObject().AddComponent<engine::BoxCollider>().set_size(size);
    piece.gameObject().set_layer(GameLayer::Target());
}

// A round board of rings on a post; the bull in the middle counts as a head shot.
void Bullseye(engine::Engine& e, engine::Transform& pivot, float size, const RangeTargetTemplate::Paints& paints) {
    const float post = 0.55f * size;
    Piece(e, pivot, PrimitiveType::Cylinder, "Post", {0.0f, post * 0.5f, 0.02f}, {0.07f, post * 0.5f, 0.07f},
          paints.dark);
    const Vector3 centre{0.0f, post + size * 0.5f, 0.0f};
    // The cylinder's unit shape is 1 across and 2 along its axis: the box covers it.
    Hittable(Disc(e, pivot, "Board", centre, size, 0.06f, paints.dark), {1.0f, 2.0f, 1.0f});
    const struct {
        const char* name;
        float share;
        bool second;
    } rings[] = {{"Ring1", 0.93f, false}, {"Ring2", 0.74f, true}, {"Ring3", 0.55f, false}, {"Ring4", 0.36f, true}};
    float z = -0.03f;
    for (const auto& ring : rings) {
        z -= kPaintStep;
        Disc(e, pivot, ring.name, {centre.x, centre.y, z}, size * ring.share, 0.004f,
             ring.second ? paints.second : paints.main);
    }
    engine::MeshRenderer& bull = Disc(e, pivot, RangeTargetTemplate::kCentreName,
                                      {centre.x, centre.y, -0.03f - kCentreLead}, size * 0.17f, 0.02f, paints.centre);
    Hittable(bull, {1.0f, 2.0f, 1.0f});
    bull.gameObject().set_tag(CharacterTemplate::kHeadTag);
}

// A flat figure of a person: shoulders, chest with a painted zone, neck and head.
void Silhouette(engine::Engine& e, engine::Transform& pivot, float size, const RangeTargetTemplate::Paints& paints) {
    const float post = 0.35f * size;
    Piece(e, pivot, PrimitiveType::Cylinder, "Post", {0.0f, post * 0.5f, 0.02f}, {0.07f, post * 0.5f, 0.07f},
          paints.dark);
    const float t = 0.05f;
    const float torsoH = 0.58f * size, torsoW = 0.5f * size;
    const float torsoY = post + torsoH * 0.5f;
    Hittable(Piece(e, pivot, PrimitiveType::Cube, "Torso", {0.0f, torsoY, 0.0f}, {torsoW, torsoH, t}, paints.main));
    const float shoulderY = post + torsoH - 0.08f * size;
    Hittable(Piece(e, pivot, PrimitiveType::Cube, "Shoulders", {0.0f, shoulderY, 0.0f}, {0.74f * size, 0.16f * size, t},
                   paints.main));
    for (const float side : {-1.0f, 1.0f})
        Hittable(Piece(e, pivot, PrimitiveType::Cylinder, side < 0.0f ? "ShoulderL" : "ShoulderR",
                       {side * 0.37f * size, shoulderY, 0.0f}, {0.16f * size, t * 0.5f, 0.16f * size}, paints.main,
                       {90.0f, 0.0f, 0.0f}),
                 {1.0f, 2.0f, 1.0f});
    // The scoring zone: an oval on the chest, paint only.
    Piece(e, pivot, PrimitiveType::Cylinder, "Zone", {0.0f, torsoY + 0.04f * size, -t * 0.5f - kPaintStep},
          {0.3f * size, 0.002f, 0.38f * size}, paints.second, {90.0f, 0.0f, 0.0f});
    Piece(e, pivot, PrimitiveType::Cylinder, "ZoneRing", {0.0f, torsoY + 0.04f * size, -t * 0.5f - 2.0f * kPaintStep},
          {0.14f * size, 0.002f, 0.18f * size}, paints.main, {90.0f, 0.0f, 0.0f});
    const float neckTop = post + torsoH + 0.05f * size;
    Piece(e, pivot, PrimitiveType::Cube, "Neck", {0.0f, neckTop - 0.03f * size, 0.0f}, {0.12f * size, 0.1f * size, t},
          paints.main);
    const float head = 0.27f * size;
    engine::MeshRenderer& h = Disc(e, pivot, RangeTargetTemplate::kCentreName,
                                   {0.0f, neckTop + head * 0.5f, -kCentreLead}, head, t + 0.02f, paints.centre);
    Hittable(h, {1.0f, 2.0f, 1.0f});
    h.gameObject().set_tag(CharacterTemplate::kHeadTag);
}

// The track between the rail's ends, with a stop at each end.
void Rail(engine::Engine& e, engine::Transform& root, Vector3 min, Vector3 max,
          const RangeTargetTemplate::Paints& paints) {
    GameObject& rail = e.CreateGameObject(RangeTargetTemplate::kRailName, &root);
    const Vector3 along = max - min;
    const float length = along.magnitude();
    rail.transform().set_localPosition((min + max) * 0.5f);
    if (length > 1e-4f) rail.transform().set_localRotation(engine::Quaternion::LookRotation(along, Vector3::up()));
    const float track = length + 0.8f;
    // No colliders: everything of a target that a shot can meet is the target's body,
    // and a shot under it goes on to the ground.
    Piece(e, rail.transform(), PrimitiveType::Cube, "Bed", {0.0f, 0.04f, 0.0f}, {0.5f, 0.08f, track}, paints.dark);
    for (const float side : {-1.0f, 1.0f})
        Piece(e, rail.transform(), PrimitiveType::Cube, side < 0.0f ? "TrackL" : "TrackR", {side * 0.14f, 0.1f, 0.0f},
              {0.05f, 0.05f, track}, paints.rail);
    for (const float end : {-1.0f, 1.0f})
        Piece(e, rail.transform(), PrimitiveType::Cube, end < 0.0f ? "StopMin" : "StopMax",
              {0.0f, 0.16f, end * track * 0.5f}, {0.5f, 0.24f, 0.1f}, paints.rail);
}

}  // namespace

ShootingRangeTarget& RangeTargetTemplate::Build(engine::Engine& e, engine::Transform& parent,
                                                const BonusMapData::TargetSpot& spot, const Paints& paints,
                                                float fallTime, const Prefab& hitFx) {
    GameObject& root = e.CreateGameObject(spot.name, &parent);
    // Awake and OnEnable wait until everything below is wired.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    engine::Transform& r = root.transform();
    r.set_localPosition(spot.position);
    r.set_localEulerAngles(spot.rotation);

    Rail(e, r, spot.min, spot.max, paints);
    GameObject& minEnd = e.CreateGameObject(kMinName, &r);
    minEnd.transform().set_localPosition(spot.min);
    GameObject& maxEnd = e.CreateGameObject(kMaxName, &r);
    maxEnd.transform().set_localPosition(spot.max);

    GameObject& carriage = e.CreateGameObject(kCarriageName, &r);
    carriage.transform().set_localPosition((spot.min + spot.max) * 0.5f);
    Piece(e, carriage.transform(), PrimitiveType::Cube, "Trolley", {0.0f, kTrolleyHeight * 0.5f + 0.06f, 0.0f},
          {0.42f, kTrolleyHeight - 0.06f, 0.46f}, paints.rail);
    GameObject& pivotObject = e.CreateGameObject(kPivotName, &carriage.transform());
    engine::Transform& pivot = pivotObject.transform();
    pivot.set_localPosition({0.0f, kHingeHeight, 0.0f});
    Piece(e, pivot, PrimitiveType::Cylinder, "Hinge", Vector3::zero(), {0.09f, 0.24f, 0.09f}, paints.rail,
          {0.0f, 0.0f, 90.0f});
    if (spot.kind == BonusMapData::TargetKind::Silhouette)
        Silhouette(e, pivot, spot.size, paints);
    else
        Bullseye(e, pivot, spot.size, paints);

    Target& target = root.AddComponent<Target>();
    target.hitFxPrefab = hitFx;

    engine::ClipPlayer& player = root.AddComponent<engine::ClipPlayer>();
    ShootingRangeTarget& range = root.AddComponent<ShootingRangeTarget>();
    range.target = target;
    range.soloAnimation = player;
    range.targetTrans = carriage.transform();
    range.min = minEnd.transform();
    range.max = maxEnd.transform();
    range.baseRewardValue = spot.baseRewardValue;
    const engine::Ref<ShootingRangeTarget> hitRef(range);
    target.onGetHit = [hitRef] {
        if (ShootingRangeTarget* t = hitRef.get()) t->GetHit();
    };

    const std::string carriagePath = kCarriageName;
    const std::string pivotPath = carriagePath + "/" + kPivotName;
    auto idle = std::make_shared<engine::AnimationClip>(kIdle, 0.0f, false);
    idle->SetEulerKeys(pivotPath, {{0.0f, Vector3::zero()}});
    auto moving = std::make_shared<engine::AnimationClip>(kMoving, 2.0f * spot.travelTime, true);
    moving->SetPositionKeys(carriagePath,
                            {{0.0f, spot.min}, {spot.travelTime, spot.max}, {2.0f * spot.travelTime, spot.min}});
    moving->SetEulerKeys(pivotPath, {{0.0f, Vector3::zero()}, {2.0f * spot.travelTime, Vector3::zero()}});
    // Back over the hinge, past flat a little, and settling.
    auto killed = std::make_shared<engine::AnimationClip>(kKilled, fallTime, false);
    killed->SetEulerKeys(pivotPath, {{0.0f, Vector3::zero()},
                                     {fallTime * 0.7f, {kFallAngle + 7.0f, 0.0f, 0.0f}},
                                     {fallTime, {kFallAngle, 0.0f, 0.0f}}});
    range.idle = idle;
    range.moving = moving;
    range.killed = killed;

    root.SetActive(wasActive);
    return range;
}

Prefab RangeTargetTemplate::HitFx(const BonusMapData::HitFx& look, engine::Color colour) {
    ImpactBurst::Look burst;
    burst.count = look.count;
    burst.size = look.size;
    burst.speed = look.speed;
    burst.lifetime = look.lifetime;
    burst.gravity = look.gravity;
    // Splinters of the board's paint and of bare wood.
    burst.colourA = colour;
    burst.colourB = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Back towards the shooter: the effect looks along the reversed shot.
    burst.coneAngle = 50.0f;
    burst.coneRadius = 0.05f;
    burst.endSize = 0.4f;
    return ImpactBurst::Make("TargetHitFx", burst);
}

}  // namespace game
