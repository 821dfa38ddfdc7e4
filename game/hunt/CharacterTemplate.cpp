/*
 * Assembles a hider in code, bone by bone, and wires up the components that animate, highlight and
 * kill it. CharacterTemplate::Build hands a HiderBody to a one-shot Builder, whose Run makes the
 * skeleton from the pelvis outwards. On the way each mesh is noted in renderers_, which the
 * outline and the Character receive afterwards, so the bones have to come first. The blood effect
 * is not built here: the Character gets a Prefab from BloodPrefabs, an engine subsystem that keeps
 * one template per distinct look.
 */
#include "game/hunt/CharacterTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/core/GameLayer.h"
#include "game/core/ParticleAutoDespawn.h"
#include "game/core/Prefab.h"
#include "game/hunt/Character.h"
#include "game/hunt/OutlinePalette.h"
#include "game/hunt/RagdollController.h"

namespace game {

namespace {

using engine::Vector3;

// What the blood burst looks like; hiders with the same look share one pool.
struct BloodLook {
    engine::Color color;
    int count = 0;
    float speed = 0.0f;
    float size = 0.0f;
    float lifetime = 0.0f;

    // Exact float comparison is enough because both sides are unchanged copies of HiderBody
    // values. A field added to BloodLook must be compared here too, or two looks that differ only
    // in it would share one template.
    bool operator==(const BloodLook& o) const {
        return color == o.color && count == o.count && speed == o.speed && size == o.size && lifetime == o.lifetime;
    }
};

// The recipe behind a blood Prefab: one burst thrown out in a cone, falling under gravity and
// shrinking to 0.4 of its size.
engine::GameObject& BuildBlood(engine::Engine& engine, const BloodLook& look) {
    engine::GameObject& fx = engine.CreateGameObject("BloodFx");
    auto& particles = fx.AddComponent<engine::ParticleSystem>();
    auto& main = particles.main();
    main.duration = 0.2f;
    main.looping = false;
    // Played by the kill, once it is in place.
    main.playOnAwake = false;
    // The look gives the upper end of each range and the lower end is a fraction of it: a lifetime
    // of 0.5 gives drops that last 0.3 to 0.5 seconds, a speed of 4 gives 2 to 4.
    main.startLifetime = engine::ParticleSystem::MinMax(look.lifetime * 0.6f, look.lifetime);
    main.startSpeed = engine::ParticleSystem::MinMax(look.speed * 0.5f, look.speed);
    main.startSize = engine::ParticleSystem::MinMax(look.size * 0.6f, look.size);
    main.startColor = engine::ParticleSystem::MinMaxColor(look.color);
    main.gravityModifier = 1.0f;
    // World space leaves drops already in flight where they are if the effect's object moves.
    main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // The cap equals the burst count, so the whole burst fits and no room is kept for more.
    main.maxParticles = look.count;
    // No steady stream; the drops come from the single burst at time 0.
    particles.emission().rateOverTime = 0.0f;
    particles.emission().bursts = {engine::ParticleSystem::Burst{0.0f, look.count, 1, 0.01f}};
    particles.shape().shapeType = engine::ParticleSystem::ShapeType::Cone;
    particles.shape().angle = 35.0f;
    particles.shape().radius = 0.03f;
    particles.sizeOverLifetime().enabled = true;
    particles.sizeOverLifetime().start = 1.0f;
    particles.sizeOverLifetime().end = 0.4f;
    // Back to the pool once the burst is over.
    fx.AddComponent<ParticleAutoDespawn>();
    return fx;
}

// The blood templates of one engine, one per look, so that every hider with that
// look shares one pool. The engine keeps them, not the program: engines made one
// after another (or side by side, in tests) do not share or race on them.
class BloodPrefabs final : public engine::EngineSubsystem {
public:
    explicit BloodPrefabs(engine::Engine& /*engine*/) {}

    // Returns the template already made for this look, or makes and remembers a new one. The
    // search is linear, which suits a list that grows by one per distinct look and not per hider.
    Prefab For(const HiderBody& body) {
        const BloodLook look{body.bloodColor, body.bloodCount, body.bloodSpeed, body.bloodSize, body.bloodLifetime};
        for (const auto& [made, prefab] : made_)
            if (made == look) return prefab;
        // The lambda copies `look`, because it can run long after this call, when the local and
        // the HiderBody behind it are gone.
        Prefab prefab("BloodFx",
                      [look](engine::Engine& engine) -> engine::GameObject& { return BuildBlood(engine, look); });
        made_.emplace_back(look, prefab);
        return prefab;
    }

private:
    std::vector<std::pair<BloodLook, Prefab>> made_;
};

// Holds the state of one build. Meant for a single Run: renderers_ is never cleared, so a second
// Run would hand the first hider's meshes to the second hider's outline and Character.
class Builder {
public:
    // One body material is made per builder, so the parts of a hider share it while two hiders
    // never do.
    Builder(engine::Engine& engine, const HiderBody& body) : engine_(engine), body_(body), layer_(GameLayer::Target()) {
        bodyMat_ = std::make_shared<engine::Material>(body.bodyColor, "HiderBody");
    }

    // Builds parents before children, since a bone is placed relative to its parent and a joint
    // looks up the parent's rigid body. Offsets are therefore local: the head's height is measured
    // from the chest bone, not from the ground.
    Character& Run(engine::Transform* parent) {
        engine::GameObject& root = engine_.CreateGameObject("Hider", parent);
        root.transform().set_localPosition({});
        SetLayer(root);
        auto& clip = root.AddComponent<engine::ClipPlayer>();

        const HiderBody& b = body_;
        engine::GameObject& pelvis = Bone("pelvis", root.transform(), {0.0f, b.HipHeight(), 0.0f}, b.pelvisMass);
        // Across the hips.
        Capsule(pelvis, b.pelvisRadius, b.pelvisWidth, 0, {});

        // The waist: the chest turns about a point one pelvis radius above the pelvis centre, on
        // the top of the hip capsule.
        engine::GameObject& chest = Bone("chest", pelvis.transform(), {0.0f, b.pelvisRadius, 0.0f}, b.chestMass);
        CapsuleCollider(chest, b.chestRadius, b.chestLength, 1, {0.0f, b.chestLength * 0.5f, 0.0f});
        // The drawn chest is taller than its collider but starts at the same waist. With a length
        // of 0.4 and a rise of 0.06 it is 0.46 tall and centred at 0.23, so it spans 0 to 0.46
        // while the collider ends at 0.4.
        const float chestDrawn = b.chestLength + b.chestTopRise;
        // Width comes from chestBreadth and depth from chestRadius, so the drawn chest can be
        // broader than it is deep; the collider stays round.
        CapsuleMesh(chest, {0.0f, chestDrawn * 0.5f, 0.0f},
                    {b.chestBreadth * 2.0f, chestDrawn * 0.5f, b.chestRadius * 2.0f});
        Joint(chest, pelvis, {0, 1, 0}, {1, 0, 0}, b.chestJoint, false);

        // The head turns about the top of the chest collider. The sphere's centre is neckLength
        // plus one radius above that, which leaves a gap of neckLength below the sphere.
        engine::GameObject& head = Bone("head", chest.transform(), {0.0f, b.chestLength, 0.0f}, b.headMass);
        head.set_tag(CharacterTemplate::kHeadTag);
        Sphere(head, b.headRadius, {0.0f, b.neckLength + b.headRadius, 0.0f});
        Joint(head, chest, {0, 1, 0}, {1, 0, 0}, b.headJoint, false);

        const float shoulderY = b.chestLength - b.shoulderDrop;
        // Left side first, then right. With a shoulder width of 0.4 the arms sit at x = -0.2 and x
        // = 0.2.
        for (const float side : {-1.0f, 1.0f}) {
            const bool right = side > 0.0f;
            const std::string suffix = right ? ".R" : ".L";
            engine::GameObject& upperArm = Bone("upperArm" + suffix, chest.transform(),
                                                {side * b.shoulderWidth * 0.5f, shoulderY, 0.0f}, b.upperArm.mass);
            Limb(upperArm, b.upperArm, b.shoulderReach, b.jointReach);
            // The only joint with mirrored twist. It twists about Z, where the same outward swing
            // has opposite signs on the two sides; the elbows, hips and knees twist about X, which
            // a left-right mirror leaves unchanged.
            Joint(upperArm, chest, {0, 0, 1}, {1, 0, 0}, b.upperArmJoint, right);
            // The elbow lies one upper arm length straight down from the shoulder, because limbs
            // are built hanging along -Y.
            engine::GameObject& lowerArm =
                Bone("lowerArm" + suffix, upperArm.transform(), {0.0f, -b.upperArm.length, 0.0f}, b.lowerArm.mass);
            Limb(lowerArm, b.lowerArm, b.jointReach, 0.0f);
            Joint(lowerArm, upperArm, {1, 0, 0}, {0, 1, 0}, b.lowerArmJoint, false);

            engine::GameObject& upperLeg =
                Bone("upperLeg" + suffix, pelvis.transform(), {side * b.hipWidth * 0.5f, 0.0f, 0.0f}, b.upperLeg.mass);
            Limb(upperLeg, b.upperLeg, 0.0f, b.jointReach);
            Joint(upperLeg, pelvis, {1, 0, 0}, {0, 1, 0}, b.upperLegJoint, false);
            engine::GameObject& lowerLeg =
                Bone("lowerLeg" + suffix, upperLeg.transform(), {0.0f, -b.upperLeg.length, 0.0f}, b.lowerLeg.mass);
            Limb(lowerLeg, b.lowerLeg, b.jointReach, 0.0f);
            Joint(lowerLeg, upperLeg, {1, 0, 0}, {0, 1, 0}, b.lowerLegJoint, false);
        }

        // Added after the last bone, when renderers_ is complete; a mesh made later would be
        // missing from the highlight.
        auto& outline = root.AddComponent<engine::Outline>();
        outline.set_outlineColor(b.outlineColor);
        outline.set_outlineWidth(b.outlineWidth);
        outline.set_targetRingEnabled(true);
        outline.set_targetRingEndScale(b.targetRingScale);
        outline.set_targetRingColor(b.targetRingColor);
        outline.SetRenderers(renderers_);
        auto& palette = root.AddComponent<OutlinePalette>();
        palette.outline = &outline;
        palette.outlineColor = b.outlineColor;
        palette.targetRingColor = b.targetRingColor;
        palette.safeOutlineColor = b.safeOutlineColor;
        palette.safeTargetRingColor = b.safeTargetRingColor;
        // Must follow the assignments above, since it works from the outline pointer and colours
        // they set.
        palette.Apply();

        // Added once the eleven bones with their bodies and joints exist under the root.
        auto& ragdoll = root.AddComponent<RagdollController>();
        ragdoll.Reset();
        ragdoll.FreezeBodies();
        // The aim point of the bot hunter: the middle of the chest, not the waist the bone turns about.
        engine::GameObject& aim = engine_.CreateGameObject(CharacterTemplate::kChestCentreName, &chest.transform());
        aim.transform().set_localPosition({0.0f, b.chestLength * 0.5f, 0.0f});
        SetLayer(aim);
        // The marker has no body, collider or mesh; it is a child of the chest bone and so moves
        // with it.
        ragdoll.chest = &aim.transform();
        ragdoll.soloAnimation = &clip;
        // Comes after the skeleton and marker are finished, while the bones still have the
        // positions they were built with.
        ragdoll.CaptureRestPose();

        auto& character = root.AddComponent<Character>();
        character.ragdollController = &ragdoll;
        character.soloAnimation = &clip;
        character.targetHighlightEffect = &outline;
        // The same meshes the outline got, so highlight and Character deal with one set of parts.
        for (engine::MeshRenderer* r : renderers_) character.rend.emplace_back(r);
        // Only handed over here; the meshes go on wearing bodyMat_.
        character.deadMat = std::make_shared<engine::Material>(b.deadColor, "HiderDead");
        character.nightGlow = b.nightGlow;
        character.bloodFxPrefab = engine_.Subsystem<BloodPrefabs>().For(b);
        return character;
    }

private:
    // A negative layer number leaves the object on the layer it was created with.
    void SetLayer(engine::GameObject& go) const {
        if (layer_ >= 0) go.set_layer(layer_);
    }

    // Makes an object with a rigid body but no shape; the caller adds collider, mesh and joint.
    // The body starts kinematic, so physics does not pull the standing hider down.
    engine::GameObject& Bone(const std::string& name, engine::Transform& parent, const Vector3& local, float mass) {
        engine::GameObject& go = engine_.CreateGameObject(name, &parent);
        go.transform().set_localPosition(local);
        SetLayer(go);
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.set_isKinematic(true);
        rb.set_mass(mass);
        rb.set_drag(body_.ragdollDrag);
        rb.set_angularDrag(body_.ragdollAngularDrag);
        return go;
    }

    // A capsule collider with its mesh. `axis`: 0 = X, 1 = Y.
    void Capsule(engine::GameObject& bone, float radius, float height, int axis, const Vector3& center) {
        CapsuleCollider(bone, radius, height, axis, center);
        engine::Transform& mesh = CapsuleMesh(bone, center, {radius * 2.0f, height * 0.5f, radius * 2.0f});
        // The mesh stands along Y, so a capsule lying along X needs a quarter turn about Z. The
        // collider needs none, as its direction is set by `axis`.
        if (axis == 0) mesh.set_localEulerAngles({0.0f, 0.0f, 90.0f});
    }

    void CapsuleCollider(engine::GameObject& bone, float radius, float height, int axis, const Vector3& center) {
        auto& c = bone.AddComponent<engine::CapsuleCollider>();
        c.set_radius(radius);
        c.set_height(height);
        c.set_direction(axis);
        c.set_center(center);
    }

    // The capsule mesh is 2 tall and 1 across along Y.
    engine::Transform& CapsuleMesh(engine::GameObject& bone, const Vector3& center, const Vector3& scale) {
        engine::Transform& mesh = Mesh(bone, engine::PrimitiveType::Capsule, center);
        mesh.set_localScale(scale);
        return mesh;
    }

    // The collider runs joint to joint; the mesh `near` past its own joint and
    // `far` past the next, so neighbouring pieces overlap however the joint bends.
    void Limb(engine::GameObject& bone, const HiderBody::Limb& limb, float near, float far) {
        // The bone's origin is the upper joint, so the collider is centred half a length below it
        // and reaches from 0 to -length.
        CapsuleCollider(bone, limb.radius, limb.length, 1, {0.0f, -limb.length * 0.5f, 0.0f});
        const float drawn = limb.length + near + far;
        // The centre is the midpoint between the top at `near` and the bottom at -(length + far).
        // With length 0.4, near 0.02 and far 0.04 the piece is 0.46 long and centred at -0.21,
        // spanning 0.02 to -0.44. Half the drawn length is the scale because the mesh is 2 tall.
        CapsuleMesh(bone, {0.0f, (near - limb.length - far) * 0.5f, 0.0f},
                    {limb.radius * 2.0f, drawn * 0.5f, limb.radius * 2.0f});
    }

    void Sphere(engine::GameObject& bone, float radius, const Vector3& center) {
        auto& s = bone.AddComponent<engine::SphereCollider>();
        s.set_radius(radius);
        s.set_center(center);
        Mesh(bone, engine::PrimitiveType::Sphere, center).set_localScale(Vector3::one() * (radius * 2.0f));
    }

    // Every visible part is made through here, which is what keeps renderers_ complete.
    engine::Transform& Mesh(engine::GameObject& bone, engine::PrimitiveType type, const Vector3& center) {
        engine::MeshRenderer& r = engine::MeshRenderer::CreatePrimitive(engine_, type, "mesh", &bone.transform());
        r.transform().set_localPosition(center);
        r.set_sharedMaterial(bodyMat_);
        SetLayer(r.gameObject());
        renderers_.push_back(&r);
        return r.transform();
    }

    // Ties `bone` to `parent`. Both must come from Bone, which gives them the rigid body a joint
    // needs.
    void Joint(engine::GameObject& bone, engine::GameObject& parent, const Vector3& axis, const Vector3& swingAxis,
               const HiderBody::JointLimits& limits, bool mirrorTwist) {
        auto& j = bone.AddComponent<engine::CharacterJoint>();
        j.set_axis(axis);
        j.set_swingAxis(swingAxis);
        // Mirroring negates the limits and also swaps them, so the low one stays below the high
        // one: -20 to 90 becomes -90 to 20.
        j.set_lowTwistLimit(mirrorTwist ? -limits.highTwist : limits.lowTwist);
        j.set_highTwistLimit(mirrorTwist ? -limits.lowTwist : limits.highTwist);
        j.set_swing1Limit(limits.swing1);
        j.set_swing2Limit(limits.swing2);
        j.set_connectedBody(parent.GetComponent<engine::Rigidbody>());
    }

    engine::Engine& engine_;
    // A reference, not a copy: the body has to outlive the builder.
    const HiderBody& body_;
    int layer_;
    std::shared_ptr<engine::Material> bodyMat_;
    std::vector<engine::MeshRenderer*> renderers_;
};

}  // namespace

Character& CharacterTemplate::Build(engine::Engine& engine, engine::Transform* parent) {
    // The temporary default body lives until the call returns, which covers the whole build.
    return Build(engine, parent, HiderBody{});
}

Character& CharacterTemplate::Build(engine::Engine& engine, engine::Transform* parent, const HiderBody& body) {
    return Builder(engine, body).Run(parent);
}

}  // namespace game
