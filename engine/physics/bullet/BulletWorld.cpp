#include "engine/physics/bullet/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformChain.h"

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
btTransform Identity() { return btTransform::getIdentity(); }

// Change detection: bit-for-bit, since an unchanged transform reads back identically.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// A child's pose relative to its body is recomputed from two world poses, which carries float
// noise; only a real move (a tenth of a millimetre, or about a thousandth of a degree) counts.
bool Near(const btTransform& a, const btTransform& b) {
    // The limit applies to the squared distance: 1e-8 is 0.0001 squared, so a shift of 0.0002
    // counts and one of 0.00005 does not.
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    // q and -q are the same rotation, so the nearer of the two is measured. For small turns the
    // quaternion distance is half the angle in radians, so 1e-5 stands for about 2e-5 rad.
    return std::min((qa - qb).length2(), (qa + qb).length2()) < 1e-10f;
}

// The phone engine's drag shrinks the velocity by 1 / (1 + drag * dt) each step; Bullet
// multiplies by (1 - damping)^dt.
btScalar DampingFor(float drag, float dt) {
    // No drag needs no damping, and a dt of zero would divide by zero in the exponent below.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const double perStep = 1.0 / (1.0 + static_cast<double>(dt) * drag);
    // Solves (1 - damping)^dt = perStep for the damping. With drag 1 and dt 1/60, perStep is 60/61
    // and the damping about 0.629; Bullet's factor 0.371^(1/60) is then 60/61 again.
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

// Smallest half extent or radius a shape gets, so a zero size or scale still gives a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;
constexpr float kPi = Mathf::PI;

float MaxOf(float a, float b, float c) { return std::max(a, std::max(b, c)); }

// The scaled primitive, and its volume (for spreading the body's mass over its colliders).
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& desc, const Vector3& scale, float& volume) {
    // A mirrored (negative) scale gives the same size as a positive one, so the signs are dropped.
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            const btVector3 half(std::max(kMinExtent, std::fabs(desc.size.x) * s.x * 0.5f),
                                 std::max(kMinExtent, std::fabs(desc.size.y) * s.y * 0.5f),
                                 std::max(kMinExtent, std::fabs(desc.size.z) * s.z * 0.5f));
            // A smallest half extent of 0.5 gets the margin 0.04, one of 0.1 gets 0.01. Changing
            // the margin leaves the box's outer size as built, so StartsInside can ask for the
            // half extents with margin.
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet rounds a box's edges by its margin; keep that small against thin boxes.
            box->setMargin(std::min(0.04f, 0.1f * half[half.minAxis()]));
            volume = 8.0f * half.x() * half.y() * half.z();
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // Bullet's sphere has a single radius, so radius 0.5 under a scale of (1, 3, 2)
            // becomes 1.5.
            const float r = std::max(kMinExtent, desc.radius * MaxOf(s.x, s.y, s.z));
            volume = 4.0f / 3.0f * kPi * r * r * r;
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule:
        default: {
            const int axis = std::clamp(desc.direction, 0, 2);
            // The radius follows the larger of the two axes across the capsule, the height follows
            // the axis along it.
            const float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float r = std::max(kMinExtent, desc.radius * across);
            const float length = desc.height * s[axis];
            // Bullet wants the length between the two cap centres, not the full height. Height 2
            // with radius 0.5 leaves 1; height 0.8 with the same radius leaves 0, which makes a
            // ball.
            const float cylinder = std::max(0.0f, length - 2.0f * r);
            volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
}

}  // namespace

// Common head of the records a Bullet object's user pointer leads to.
struct BulletWorld::Proxy {
    // The user pointer is stored as a Proxy*, so a reader must cast the void pointer back to
    // Proxy* and check the kind before going on to the full record.
    enum class Kind { Collider, Body };
    explicit Proxy(Kind k) : kind(k) {}
    Kind kind;
    int lastLayer = -1;  // layer when last added to the broadphase
};

struct BulletWorld::ColliderRec : Proxy {
    ColliderRec() : Proxy(Kind::Collider) {}
    ColliderId id;
    Collider* collider = nullptr;  // leaves the world in the collider's OnDisable, before it dies
    BodyId bodyId;                 // none = static
    bool attached = false;         // in its body's compound, or standing alone in the world
    bool trigger = false;
    ColliderShape desc;
    Vector3 scale{};
    float volume = 0.0f;
    std::unique_ptr<btConvexShape> shape;
    // A static or trigger collider stands alone; one of a body is a child of the body's compound.
    std::unique_ptr<btCollisionObject> object;
    Vector3 worldPos{};
    Quaternion worldRot{};
    btTransform builtRel = Identity();  // pose relative to its body when the compound was built
    TransformChain chain;               // as of the last sync that looked closely
    unsigned epoch = 0;                 // bodiesEpoch_ then
    std::uint32_t watch = 0;            // its transform's tag
    bool queued = false;                // in movedColliders_
};

struct BulletWorld::BodyRec : Proxy {
    BodyRec() : Proxy(Kind::Body) {}
    BodyId id;
    Rigidbody* body = nullptr;  // leaves the world in the body's OnDisable, before it dies
    GameObject* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;  // compound of the children, or empty
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderId> children;  // compound child i is collider children[i]
    // Centre of mass and principal axes in the frame of the body's transform.
    btTransform principal = Identity();
    btVector3 inertia{1, 1, 1};
    bool shapeDirty = true;
    bool inWorld = false;
    bool placed = false;
    bool kinematic = false;   // as Bullet has it now
    unsigned generation = 0;  // grows with every rebuild; joints rebuild with it
    // The transform's pose read at the start of this sync, and its depth in the hierarchy.
    Vector3 curPos{};
    Quaternion curRot{};
    int depth = 0;
    TransformChain chain;
    // The transform's pose that Bullet was last given, or last wrote back.
    Vector3 pos{};
    Quaternion rot{};
    btTransform lastBulletPose = Identity();
    std::uint32_t watch = 0;  // its transform's tag
    bool queued = false;      // in movedBodies_
};

// A transform the world mirrors, and the records on it.
struct BulletWorld::Watch {
    Transform* transform = nullptr;  // none = a free slot
    std::vector<ColliderRec*> colliders;
    BodyRec* body = nullptr;
};

struct BulletWorld::JointRec {
    JointId id;
    CharacterJoint* joint = nullptr;  // leaves the world in the joint's OnDisable, before it dies
    // The joint frame in the rigid frames (position and rotation, no scale) of the two transforms;
    // for a joint to the world, frameConnected is in world space.
    btTransform frameOwner = Identity();
    btTransform frameConnected = Identity();
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyId builtOwner, builtConnected;
    unsigned ownerGeneration = 0, connectedGeneration = 0;
    // The bodies as found in the last sync; valid while bodiesEpoch_ stays at `epoch`.
    const BodyRec* ownerRec = nullptr;
    const BodyRec* connectedRec = nullptr;
    unsigned epoch = 0;
    bool dirty = true;
};

// Which pairs the simulation considers: no triggers, nothing between two bodies that cannot
// move, and the layer collision matrix read at the time the pair forms.
class BulletWorld::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsLayers& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        // Triggers and bodies without colliders carry the no-contact flag, so neither forms a
        // pair.
        if (!oa->hasContactResponse() || !ob->hasContactResponse()) return false;
        if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject()) return false;
        return layers_.LayersCollide(LayerOf(*oa), LayerOf(*ob));
    }

    static int LayerOf(const btCollisionObject& o) {
        const auto* p = static_cast<const Proxy*>(o.getUserPointer());
        if (!p) return 0;
        // In the simulation a body is one object, so its owner's layer counts for all its
        // colliders. Queries use each collider's own layer instead.
        if (p->kind == Proxy::Kind::Body) return static_cast<const BodyRec*>(p)->owner->layer();
        return static_cast<const ColliderRec*>(p)->collider->gameObject().layer();
    }

private:
    const PhysicsLayers& layers_;
};

// What a query may report: maps Bullet objects back to colliders and applies the mask, the
// trigger rule and the starts-inside rule.
struct BulletWorld::Query {
    const BulletWorld& world;
    const Cast& cast;

    // For a body the child index picks the collider. This relies on RebuildBody adding the
    // compound's children in the order of b->children, and on casts syncing before they resolve.
    const ColliderRec* Resolve(const btCollisionObject* obj, int child) const {
        const auto* p = static_cast<const Proxy*>(obj->getUserPointer());
        if (!p) return nullptr;
        if (p->kind == Proxy::Kind::Collider) return static_cast<const ColliderRec*>(p);
        const auto* b = static_cast<const BodyRec*>(p);
        if (child < 0 || child >= static_cast<int>(b->children.size())) return nullptr;
        return world.colliders_.Find(b->children[static_cast<std::size_t>(child)]);
    }

    bool Passes(const ColliderRec& c) const {
        if (c.trigger && !cast.hitTriggers) return false;
        const int layer = c.collider->gameObject().layer();
        // Bit n of the mask stands for layer n: a mask of 5 (binary 101) lets layers 0 and 2
        // through.
        return ((cast.layerMask >> layer) & 1u) != 0;
    }

    // A coarse test made before Bullet looks at the shapes: one passing child lets the whole body
    // through, and Accept then judges the child that was hit. A body without colliders fails here.
    bool AnyPasses(const btCollisionObject* obj) const {
        const auto* p = static_cast<const Proxy*>(obj->getUserPointer());
        if (!p) return false;
        if (p->kind == Proxy::Kind::Collider) return Passes(*static_cast<const ColliderRec*>(p));
        const auto* b = static_cast<const BodyRec*>(p);
        for (std::size_t i = 0; i < b->children.size(); ++i)
            if (const ColliderRec* c = Resolve(obj, static_cast<int>(i)); c && Passes(*c)) return true;
        return false;
    }

    // Whether the cast starts inside the collider (a ray) or overlapping it (a sphere).
    bool StartsInside(const ColliderRec& c, const btCollisionObject* obj, int child) const {
        btTransform shapePose = obj->getWorldTransform();
        // A child's pose is relative to its body and has to be combined with it; a standalone
        // object already holds the world pose.
        if (!c.object) {
            const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
            shapePose = shapePose * compound->getChildTransform(child);
        }
        // In the shape's own frame it is centred on the origin and lined up with the axes, so the
        // tests below need no rotation.
        const btVector3 p = shapePose.invXform(ToBt(cast.origin));
        const float r = cast.radius;
        switch (c.desc.kind) {
            case ColliderShape::Kind::Box: {
                const btVector3 half = static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
                // q is how far the point lies past each pair of faces, negative within. With half
                // extents of 0.5, p (0.2, 0, 0) gives q (-0.3, -0.5, -0.5) and a sum of -0.3,
                // which is inside. For p (0.8, 0, 0) the sum is 0.3, which a sphere of radius 0.4
                // overlaps but one of 0.2 does not.
                const btVector3 q = p.absolute() - half;
                const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
                const float inside = std::min(MaxOf(q.x(), q.y(), q.z()), 0.0f);
                // The comparison is strict, so a ray that starts exactly on a face does not count
                // as inside.
                return outside.length() + inside < r;
            }
            case ColliderShape::Kind::Sphere:
                return p.length() < static_cast<const btSphereShape*>(c.shape.get())->getRadius() + r;
            case ColliderShape::Kind::Capsule:
            default: {
                const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
                const int axis = cap->getUpAxis();
                btVector3 onAxis(0, 0, 0);
                // The nearest point on the segment between the cap centres; a capsule is
                // everything within its radius of that segment.
                onAxis[axis] = std::clamp(p[axis], -cap->getHalfHeight(), cap->getHalfHeight());
                return (p - onAxis).length() < cap->getRadius() + r;
            }
        }
    }

    // The collider a Bullet result stands for, when the query may report it.
    const ColliderRec* Accept(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info) const {
        // Bullet numbers the children of a compound in the triangle index.
        const int child = info ? info->m_triangleIndex : -1;
        const ColliderRec* c = Resolve(obj, child);
        if (!c || !Passes(*c) || StartsInside(*c, obj, child)) return nullptr;
        return c;
    }
};

namespace {

// The fraction runs from 0 at the cast's origin to 1 at its clamped end. Rays get their point
// later, in RunCast.
struct Found {
    const BulletWorld::ColliderRec* collider = nullptr;
    float fraction = 1.0f;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

btVector3 WorldNormal(const btVector3& n, bool inWorld, const btCollisionObject* obj) {
    // A normal is a direction, so only the rotation applies and not the object's position.
    return inWorld ? n : obj->getWorldTransform().getBasis() * n;
}

// Ray results; `all` keeps every hit, otherwise only the nearest survives.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const BulletWorld::Query& q, std::vector<Found>* all) : q_(q), all_(all) {
        // GJK gives exact hits on boxes; the default sub-simplex cast is off by millimetres.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return q_.AnyPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const BulletWorld::ColliderRec* c = q_.Accept(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        Found f;
        f.collider = c;
        f.fraction = r.m_hitFraction;
        f.normal = WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject);
        Keep(f);
        if (!all_) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
        }
        return r.m_hitFraction;
    }

    void Keep(const Found& f) {
        if (all_)
            all_->push_back(f);
        else if (!best.collider || f.fraction < best.fraction)
            best = f;  // the first of equally near ones, as the nearest of a list would be
    }

    Found best;

private:
    const BulletWorld::Query& q_;
    std::vector<Found>* all_;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(const BulletWorld::Query& q, std::vector<Found>* all) : q_(q), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return q_.AnyPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const BulletWorld::ColliderRec* c = q_.Accept(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        Found f;
        f.collider = c;
        f.fraction = r.m_hitFraction;
        f.point = r.m_hitPointLocal;
        f.normal = WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject);
        if (all_)
            all_->push_back(f);
        else if (!best.collider || f.fraction < best.fraction)
            best = f;
        if (!all_) m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    Found best;

private:
    const BulletWorld::Query& q_;
    std::vector<Found>* all_;
};

}  // namespace

BulletWorld::BulletWorld(Engine& engine, const PhysicsLayers& layers) : engine_(engine), layers_(layers) {
    // Bullet's default pools (4096 of each) are megabytes zeroed at every world's making; a
    // level here keeps a few dozen contacts, and past a pool Bullet allocates as it goes.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter_ = std::make_unique<PairFilter>(layers_);
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders get their bounds refreshed when they move; no need to redo all each step.
    world_->setForceUpdateAllAabbs(false);
    seenMatrixVersion_ = layers_.matrixVersion();
}

// Goes in order of dependence: constraints refer to bodies, and the world refers to bodies and
// collision objects. The records own those Bullet objects, so they are cleared after the world is
// gone.
BulletWorld::~BulletWorld() {
    for (const auto& j : joints_) DropConstraint(*j);
    for (const auto& b : bodies_)
        if (b->inWorld) world_->removeRigidBody(b->rb.get());
    for (const auto& c : colliders_)
        if (c->object) world_->removeCollisionObject(c->object.get());
    world_.reset();
    joints_.Clear();
    bodies_.Clear();
    colliders_.Clear();
}

void BulletWorld::SetGravity(const Vector3& g) { world_->setGravity(ToBt(g)); }

// Damping depends on the step length (see DampingFor), so a new length means applying every body's
// settings again.
void BulletWorld::SetFixedDeltaTime(float seconds) {
    fixedDeltaTime_ = seconds;
    for (const auto& b : bodies_) ApplyBodySettings(*b);
}

BulletWorld::BodyRec* BulletWorld::FindBody(BodyId id) const { return bodies_.Find(id); }

BodyId BulletWorld::ResolveBody(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent()) {
        auto it = bodyByObject_.find(&p->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return {};
}

// ---- watched transforms ----

std::uint32_t BulletWorld::WatchTransform(Transform& t) {
    std::uint32_t tag = t.watchTag();
    if (tag != 0 && tag <= watches_.size() && watches_[tag - 1].transform == &t) return tag;
    if (!freeWatches_.empty()) {
        tag = freeWatches_.back();
        freeWatches_.pop_back();
    } else {
        watches_.emplace_back();
        tag = static_cast<std::uint32_t>(watches_.size());
    }
    watches_[tag - 1].transform = &t;
    t.set_watchTag(tag);
    // Room for every watched transform to move, made while things register rather than in
    // the frame where they all move at once.
    const std::size_t room = 2 * watches_.size();
    const auto grow = [room](auto& list) {
        if (list.capacity() < room) list.reserve(2 * room);
    };
    grow(engine_.movedWatchTags());
    grow(movedColliders_);
    grow(movedBodies_);
    grow(writeBack_);
    return tag;
}

// Records leave while their transform still lives (in their component's OnDisable).
void BulletWorld::UnwatchTransform(std::uint32_t tag, const ColliderRec* c, const BodyRec* b) {
    if (tag == 0 || tag > watches_.size()) return;
    Watch& w = watches_[tag - 1];
    if (c) std::erase(w.colliders, c);
    if (b && w.body == b) w.body = nullptr;
    if (!w.colliders.empty() || w.body || !w.transform) return;
    if (w.transform->watchTag() == tag) w.transform->set_watchTag(0);
    w.transform = nullptr;
    freeWatches_.push_back(tag);
}

void BulletWorld::QueueBody(BodyRec& b) {
    if (b.queued) return;
    b.queued = true;
    movedBodies_.push_back(&b);
}

// The records on the transforms that moved since the last sync.
void BulletWorld::TakeMoved() {
    std::vector<std::uint32_t>& tags = engine_.movedWatchTags();
    for (const std::uint32_t tag : tags) {
        if (tag == 0 || tag > watches_.size()) continue;
        const Watch& w = watches_[tag - 1];
        if (!w.transform) continue;
        // Read, so that its next move is listed again.
        (void)w.transform->worldStamp();
        for (ColliderRec* c : w.colliders)
            if (!c->queued) {
                c->queued = true;
                movedColliders_.push_back(c);
            }
        if (w.body) QueueBody(*w.body);
    }
    tags.clear();
}

void BulletWorld::CompactMoved() {
    std::vector<std::uint32_t>& tags = engine_.movedWatchTags();
    if (tags.size() <= 2 * watches_.size() + 64) return;
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
}

// ---- colliders ----

ColliderId BulletWorld::AddCollider(Collider& collider) {
    auto rec = std::make_unique<ColliderRec>();
    rec->id = ColliderId{nextId_++};
    rec->collider = &collider;
    rec->watch = WatchTransform(collider.transform());
    watches_[rec->watch - 1].colliders.push_back(rec.get());
    const ColliderId id = rec->id;
    colliders_.Add(std::move(rec));
    structureDirty_ = true;
    return id;
}

void BulletWorld::RemoveCollider(ColliderId id) {
    ColliderRec* c = colliders_.Find(id);
    HH_ASSERT(c, "removing a collider that is not in the world");
    if (!c) return;
    DetachCollider(*c);
    UnwatchTransform(c->watch, c, nullptr);
    colliders_.Remove(id);
    structureDirty_ = true;
}

void BulletWorld::ColliderChanged() { structureDirty_ = true; }

Rigidbody* BulletWorld::AttachedBody(ColliderId id) {
    Sync();
    const ColliderRec* c = colliders_.Find(id);
    if (!c || !c->bodyId) return nullptr;
    BodyRec* b = FindBody(c->bodyId);
    return b ? b->body : nullptr;
}

void BulletWorld::DetachCollider(ColliderRec& c) {
    if (c.object) {
        world_->removeCollisionObject(c.object.get());
        c.object.reset();
    } else if (c.attached) {
        if (BodyRec* b = FindBody(c.bodyId)) {
            std::erase(b->children, c.id);
            // The compound must not keep a pointer to a shape that is about to go.
            if (b->shape && b->shape->isCompound())
                static_cast<btCompoundShape*>(b->shape.get())->removeChildShape(c.shape.get());
            b->shapeDirty = true;
        }
    }
    c.attached = false;
}

void BulletWorld::AttachCollider(ColliderRec& c) {
    if (c.trigger || !c.bodyId) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(c.shape.get());
        obj->setWorldTransform(Pose(c.worldPos, c.worldRot));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        obj->setActivationState(ISLAND_SLEEPING);
        obj->setUserPointer(static_cast<Proxy*>(&c));
        world_->addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        c.object = std::move(obj);
        c.lastLayer = c.collider->gameObject().layer();
    } else if (BodyRec* b = FindBody(c.bodyId)) {
        b->children.push_back(c.id);
        b->shapeDirty = true;
    }
    c.attached = true;
}

void BulletWorld::SyncCollider(ColliderRec& c) {
    const Collider& col = *c.collider;
    const Transform& t = col.transform();
    const ColliderShape desc = col.shape();
    const bool trigger = col.isTrigger();
    // Nothing it depends on changed: its own chain (which holds its body's), its shape, the bodies.
    if (c.attached && c.epoch == bodiesEpoch_ && trigger == c.trigger && desc == c.desc && c.chain.Matches(t)) return;
    c.chain.Capture(t);
    c.epoch = bodiesEpoch_;
    const BodyId body = ResolveBody(t);
    const Vector3 scale = t.lossyScale();
    const Vector3 pos = t.TransformPoint(desc.center);
    const Quaternion rot = t.rotation();

    const bool shapeChanged = !c.shape || !(desc == c.desc) || !Same(scale, c.scale);
    const bool placementChanged = !c.attached || body != c.bodyId || trigger != c.trigger;
    if (shapeChanged || placementChanged) {
        const BodyId before = c.bodyId;
        DetachCollider(c);
        if (shapeChanged) {
            c.desc = desc;
            c.scale = scale;
            c.shape = MakeShape(desc, scale, c.volume);
        }
        c.bodyId = body;
        c.trigger = trigger;
        c.worldPos = pos;
        c.worldRot = rot;
        AttachCollider(c);
        if (BodyRec* old = FindBody(before); old && old->shapeDirty) QueueBody(*old);
        if (BodyRec* now = FindBody(c.bodyId); now && now->shapeDirty) QueueBody(*now);
        return;
    }

    if (c.object) {
        if (!Same(pos, c.worldPos) || !Same(rot, c.worldRot)) {
            c.object->setWorldTransform(Pose(pos, rot));
            world_->updateSingleAabb(c.object.get());
        }
    } else if (BodyRec* b = FindBody(c.bodyId)) {
        const btTransform rel = Pose(b->curPos, b->curRot).inverse() * Pose(pos, rot);
        if (!Near(rel, c.builtRel)) {
            b->shapeDirty = true;
            QueueBody(*b);
        }
    }
    c.worldPos = pos;
    c.worldRot = rot;
}

// ---- bodies ----

BodyId BulletWorld::AddBody(Rigidbody& body) {
    GameObject* owner = &body.gameObject();
    if (bodyByObject_.count(owner) != 0) {
        Log::Error("'" + owner->name() + "' already has a Rigidbody; the extra one is ignored");
        return {};
    }
    auto rec = std::make_unique<BodyRec>();
    rec->id = BodyId{nextId_++};
    rec->body = &body;
    rec->owner = owner;
    rec->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec->shape.get(), btVector3(0, 0, 0));
    rec->rb = std::make_unique<btRigidBody>(info);
    rec->rb->setUserPointer(static_cast<Proxy*>(rec.get()));
    ApplyBodySettings(*rec);
    rec->watch = WatchTransform(owner->transform());
    watches_[rec->watch - 1].body = rec.get();
    const BodyId id = rec->id;
    bodyByObject_[owner] = id;
    bodies_.Add(std::move(rec));
    ++bodiesEpoch_;
    structureDirty_ = true;
    return id;
}

void BulletWorld::RemoveBody(BodyId id) {
    BodyRec* found = FindBody(id);
    HH_ASSERT(found, "removing a body that is not in the world");
    if (!found) return;
    BodyRec& b = *found;
    DropConstraintsOf(id);
    // Its colliders find their new place (static, or an outer body) at the next sync.
    for (ColliderId cid : b.children)
        if (ColliderRec* c = colliders_.Find(cid)) c->attached = false;
    if (b.inWorld) world_->removeRigidBody(b.rb.get());
    UnwatchTransform(b.watch, nullptr, &b);
    bodyByObject_.erase(b.owner);
    bodies_.Remove(id);
    ++bodiesEpoch_;
    structureDirty_ = true;
}

void BulletWorld::BodyMassChanged(BodyId id) {
    if (BodyRec* b = FindBody(id)) {
        b->shapeDirty = true;
        structureDirty_ = true;
    }
}

void BulletWorld::ApplyBodySettings(BodyRec& b) {
    const Rigidbody& body = *b.body;
    btRigidBody& rb = *b.rb;
    rb.setDamping(DampingFor(body.drag(), fixedDeltaTime_), DampingFor(body.angularDrag(), fixedDeltaTime_));
    if (body.useGravity()) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world_->getGravity());
    } else {
        // Bullet gives a body the world's gravity when it is added, unless this flag is set, so
        // zeroing its gravity alone would not last.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // Matches the phone engine's default sleep energy of 0.005 per unit mass (0.1 m/s).
    rb.setSleepingThresholds(0.1f, 0.1f);
}

// Flags and mass for the body's kinematic switch; the body must be out of the world.
void BulletWorld::ApplyKinematic(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const bool kinematic = b.body->isKinematic();
    if (kinematic)
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
    else
        rb.setMassProps(b.body->mass(), b.inertia);
    int flags = rb.getCollisionFlags();
    flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                      : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    b.kinematic = kinematic;
}

void BulletWorld::BodySettingsChanged(BodyId id) {
    BodyRec* b = FindBody(id);
    if (!b) return;
    // Within a batch nothing moves between the changes, so once is enough.
    if (settingsBatch_ == 0 || !batchSynced_) {
        Sync();
        batchSynced_ = settingsBatch_ > 0;
    }
    ApplySettingsChange(*b);
}

void BulletWorld::BeginSettingsBatch() {
    if (settingsBatch_++ == 0) batchSynced_ = false;
}

void BulletWorld::EndSettingsBatch() {
    if (settingsBatch_ > 0 && --settingsBatch_ == 0) batchSynced_ = false;
}

void BulletWorld::ApplySettingsChange(BodyRec& b) {
    ApplyBodySettings(b);
    if (b.body->isKinematic() == b.kinematic || !b.inWorld) return;
    world_->removeRigidBody(b.rb.get());
    b.inWorld = false;
    ApplyKinematic(b);
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->clearForces();
    b.placed = false;
    const Transform& t = b.owner->transform();
    b.curPos = t.position();
    b.curRot = t.rotation();
    PlaceBody(b);
    world_->addRigidBody(b.rb.get());
    b.inWorld = true;
    if (b.kinematic)
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    else {
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->activate(true);
    }
}

void BulletWorld::RebuildBody(BodyRec& b) {
    if (b.inWorld) {
        world_->removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    const float mass = b.body->mass();
    btTransform principal = Identity();
    btVector3 inertia(0, 0, 0);
    std::unique_ptr<btCollisionShape> shape;
    std::vector<ColliderRec*> kids;
    for (ColliderId cid : b.children)
        if (ColliderRec* c = colliders_.Find(cid)) kids.push_back(c);

    if (kids.empty()) {
        shape = std::make_unique<btEmptyShape>();
        // A body without colliders turns like a solid ball half a metre across.
        const float i = 0.4f * mass * 0.25f;
        inertia.setValue(i, i, i);
    } else {
        btCompoundShape raw(false, static_cast<int>(kids.size()));
        float totalVolume = 0.0f;
        for (ColliderRec* c : kids) {
            c->builtRel = Pose(b.curPos, b.curRot).inverse() * Pose(c->worldPos, c->worldRot);
            raw.addChildShape(c->builtRel, c->shape.get());
            totalVolume += c->volume;
        }
        // The mass spreads over the colliders by volume, as if of one density.
        std::vector<btScalar> masses;
        for (ColliderRec* c : kids)
            masses.push_back(totalVolume > 0.0f ? mass * c->volume / totalVolume
                                                : mass / static_cast<float>(kids.size()));
        raw.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(kids.size()));
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < raw.getNumChildShapes(); ++i)
            compound->addChildShape(toPrincipal * raw.getChildTransform(i), raw.getChildShape(i));
        shape = std::move(compound);
    }
    // Degenerate shapes (a lone sphere of zero size, a flat box) still need some resistance to turning.
    const float minInertia = 1e-6f * mass;
    for (int a = 0; a < 3; ++a)
        if (!std::isfinite(inertia[a]) || inertia[a] < minInertia) inertia[a] = minInertia;

    b.rb->setCollisionShape(shape.get());
    b.shape = std::move(shape);
    b.principal = principal;
    b.inertia = inertia;
    int flags = b.rb->getCollisionFlags();
    flags = kids.empty() ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                         : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.rb->setCollisionFlags(flags);
    ApplyKinematic(b);
    ++b.generation;
    jointsDirty_ = true;
    b.placed = false;
    PlaceBody(b);
    world_->addRigidBody(b.rb.get());
    b.inWorld = true;
    b.lastLayer = b.owner->layer();
    if (b.kinematic)
        b.rb->forceActivationState(DISABLE_DEACTIVATION);
    else {
        b.rb->forceActivationState(ACTIVE_TAG);
        b.rb->activate(true);
    }
    b.shapeDirty = false;
}

// Moves the Bullet body to its transform when the transform moved (or the body is new).
void BulletWorld::PlaceBody(BodyRec& b) {
    // pos and rot also hold what WriteBack read from the transform, so a pose that came from the
    // simulation does not count as a move.
    if (b.placed && Same(b.curPos, b.pos) && Same(b.curRot, b.rot)) return;
    // Bullet's body frame sits at the mass centre along the principal axes, hence the extra
    // factor; WriteBack takes it out again with the inverse.
    const btTransform pose = Pose(b.curPos, b.curRot) * b.principal;
    b.rb->setWorldTransform(pose);
    // A kinematic body that moves keeps its previous pose here, so Bullet derives its velocity
    // from the move and pushes what it meets; everything else is placed outright.
    if (!b.kinematic || !b.placed) b.rb->setInterpolationWorldTransform(pose);
    // A body moved from outside has to wake, or it could stay asleep in a place where nothing
    // holds it up.
    if (!b.kinematic) b.rb->activate(true);
    if (b.inWorld) world_->updateSingleAabb(b.rb.get());
    b.pos = b.curPos;
    b.rot = b.curRot;
    b.lastBulletPose = pose;
    b.placed = true;
}

void BulletWorld::SyncBody(BodyRec& b) {
    if (b.shapeDirty)
        RebuildBody(b);
    else
        PlaceBody(b);
}

void BulletWorld::ReadBodyPose(BodyRec& b) {
    const Transform& t = b.owner->transform();
    if (b.chain.Matches(t)) return;
    b.chain.Capture(t);
    b.curPos = t.position();
    b.curRot = t.rotation();
    b.depth = b.chain.depth();
}

Vector3 BulletWorld::Velocity(BodyId id) {
    BodyRec* b = FindBody(id);
    return b ? FromBt(b->rb->getLinearVelocity()) : Vector3::zero();
}

void BulletWorld::SetVelocity(BodyId id, const Vector3& v) {
    BodyRec* b = FindBody(id);
    if (!b) return;
    Sync();
    if (b->kinematic) return;
    b->rb->setLinearVelocity(ToBt(v));
    b->rb->activate(true);
}

Vector3 BulletWorld::AngularVelocity(BodyId id) {
    BodyRec* b = FindBody(id);
    return b ? FromBt(b->rb->getAngularVelocity()) : Vector3::zero();
}

void BulletWorld::SetAngularVelocity(BodyId id, const Vector3& w) {
    BodyRec* b = FindBody(id);
    if (!b) return;
    Sync();
    if (b->kinematic) return;
    b->rb->setAngularVelocity(ToBt(w));
    b->rb->activate(true);
}

Vector3 BulletWorld::CenterOfMass(BodyId id) {
    BodyRec* b = FindBody(id);
    if (!b) return Vector3::zero();
    Sync();
    return FromBt(b->rb->getCenterOfMassPosition());
}

void BulletWorld::AddForce(BodyId id, const Vector3& force, const Vector3* atPosition, ForceMode mode) {
    BodyRec* b = FindBody(id);
    if (!b) return;
    Sync();
    if (b->kinematic) return;
    btRigidBody& rb = *b->rb;
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = ToBt(massless ? force * b->body->mass() : force);
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (atPosition) {
        const btVector3 arm = ToBt(*atPosition) - rb.getCenterOfMassPosition();
        if (instant)
            rb.applyImpulse(f, arm);
        else
            rb.applyForce(f, arm);
    } else if (instant) {
        rb.applyCentralImpulse(f);
    } else {
        rb.applyCentralForce(f);
    }
    rb.activate(true);
}

void BulletWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    BodyRec* b = FindBody(id);
    if (!b) return;
    Sync();
    if (b->kinematic) return;
    btRigidBody& rb = *b->rb;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb.applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb.setAngularVelocity(rb.getAngularVelocity() + t);
            break;
        case ForceMode::Acceleration:
            rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * t);
            break;
    }
    rb.activate(true);
}

void BulletWorld::Sleep(BodyId id) {
    BodyRec* b = FindBody(id);
    if (!b) return;
    Sync();
    if (b->kinematic || !b->inWorld) return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void BulletWorld::WakeUp(BodyId id) {
    BodyRec* b = FindBody(id);
    if (b && !b->kinematic) b->rb->activate(true);
}

bool BulletWorld::IsSleeping(BodyId id) {
    BodyRec* b = FindBody(id);
    return b && b->inWorld && b->rb->getActivationState() == ISLAND_SLEEPING;
}

// ---- joints ----

JointId BulletWorld::AddJoint(CharacterJoint& joint) {
    auto rec = std::make_unique<JointRec>();
    rec->id = JointId{nextId_++};
    rec->joint = &joint;
    CaptureJointFrames(*rec);
    const JointId id = rec->id;
    joints_.Add(std::move(rec));
    structureDirty_ = true;
    return id;
}

void BulletWorld::RemoveJoint(JointId id) {
    JointRec* j = joints_.Find(id);
    HH_ASSERT(j, "removing a joint that is not in the world");
    if (!j) return;
    DropConstraint(*j);
    joints_.Remove(id);
}

void BulletWorld::JointChanged(JointId id, bool reanchor) {
    JointRec* j = joints_.Find(id);
    if (!j) return;
    if (reanchor) CaptureJointFrames(*j);
    j->dirty = true;
    jointsDirty_ = true;
}

// The joint frame, taken from the current poses: x = twist axis, y = swing axis, z = the third.
void BulletWorld::CaptureJointFrames(JointRec& j) {
    const CharacterJoint& cj = *j.joint;
    const Transform& t = cj.transform();
    Vector3 axis = cj.axis().normalized();
    // A usable axis has length 1 once normalized, so a value under 0.5 means it had no direction.
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::right();
    // Takes out the part of the swing axis that runs along the twist axis. With axis (1, 0, 0) and
    // swing axis (1, 1, 0) the dot product is 1, which leaves (0, 1, 0).
    Vector3 swing = cj.swingAxis() - axis * Vector3::Dot(cj.swingAxis(), axis);
    if (swing.sqrMagnitude() < 1e-8f) {
        // The two axes are parallel, so any perpendicular will do. up() gives one unless the twist
        // axis itself points that way, and then right() does.
        swing = Vector3::Cross(axis, Vector3::up());
        if (swing.sqrMagnitude() < 1e-8f) swing = Vector3::Cross(axis, Vector3::right());
    }
    swing = swing.normalized();
    const Vector3 third = Vector3::Cross(axis, swing);
    const Quaternion r = t.rotation();
    const Vector3 x = r * axis, y = r * swing, z = r * third;
    // btMatrix3x3 is filled row by row, so the three axes become its columns and the matrix turns
    // joint space into world space.
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    const btTransform world(basis, ToBt(t.TransformPoint(cj.anchor())));
    j.frameOwner = Pose(t.position(), t.rotation()).inverse() * world;
    if (const Rigidbody* connected = cj.connectedBody()) {
        const Transform& ct = connected->transform();
        j.frameConnected = Pose(ct.position(), ct.rotation()).inverse() * world;
    } else {
        j.frameConnected = world;
    }
}

void BulletWorld::DropConstraint(JointRec& j) {
    if (!j.constraint) return;
    // The world has to forget the constraint before it is freed.
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

void BulletWorld::DropConstraintsOf(BodyId bodyId) {
    for (const auto& j : joints_)
        if (j->constraint && (j->builtOwner == bodyId || j->builtConnected == bodyId)) {
            DropConstraint(*j);
            j->dirty = true;
        }
}

void BulletWorld::SyncJoint(JointRec& j) {
    if (!j.dirty && j.epoch == bodiesEpoch_ &&
        (!j.constraint || (j.ownerRec->generation == j.ownerGeneration &&
                           (!j.connectedRec || j.connectedRec->generation == j.connectedGeneration))))
        return;
    j.epoch = bodiesEpoch_;
    const CharacterJoint& cj = *j.joint;
    auto own = bodyByObject_.find(&cj.gameObject());
    BodyRec* owner = own != bodyByObject_.end() ? FindBody(own->second) : nullptr;
    BodyRec* connected = nullptr;
    bool holds = owner != nullptr;
    if (holds && !cj.connectsToWorld()) {
        const Rigidbody* other = cj.connectedBody();
        if (other) {
            auto it = bodyByObject_.find(&other->gameObject());
            connected = it != bodyByObject_.end() ? FindBody(it->second) : nullptr;
            if (connected && connected->body != other) connected = nullptr;
        }
        holds = connected != nullptr && connected != owner;
    }
    j.ownerRec = owner;
    j.connectedRec = connected;
    if (!holds) {
        DropConstraint(j);
        j.dirty = false;
        return;
    }
    const BodyId connectedId = connected ? connected->id : BodyId{};
    const unsigned connectedGeneration = connected ? connected->generation : 0;
    if (!j.dirty && j.constraint && j.builtOwner == owner->id && j.builtConnected == connectedId &&
        j.ownerGeneration == owner->generation && j.connectedGeneration == connectedGeneration)
        return;

    DropConstraint(j);
    const btTransform inOwner = owner->principal.inverse() * j.frameOwner;
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    // Bullet measures its second body against its first, so the connected body goes first and
    // the limits read as this body's turn relative to it.
    if (connected) {
        const btTransform inConnected = connected->principal.inverse() * j.frameConnected;
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*connected->rb, *owner->rb, inConnected, inOwner, RO_XYZ);
    } else {
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*owner->rb, inOwner, RO_XYZ);
        c->setFrames(j.frameConnected, inOwner);
    }
    // Bullet's twist angle runs the other way round from ours, so the range is mirrored.
    const float d2r = Mathf::Deg2Rad;
    const float lo = -std::max(cj.lowTwistLimit(), cj.highTwistLimit());
    const float hi = -std::min(cj.lowTwistLimit(), cj.highTwistLimit());
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setAngularLowerLimit(btVector3(lo * d2r, -cj.swing1Limit() * d2r, -cj.swing2Limit() * d2r));
    c->setAngularUpperLimit(btVector3(hi * d2r, cj.swing1Limit() * d2r, cj.swing2Limit() * d2r));
    world_->addConstraint(c.get(), !cj.enableCollision());
    j.constraint = std::move(c);
    j.builtOwner = owner->id;
    j.builtConnected = connectedId;
    j.ownerGeneration = owner->generation;
    j.connectedGeneration = connectedGeneration;
    j.dirty = false;
}

int BulletWorld::constraintCount() {
    // A sync can build or drop constraints, so it comes before the count.
    Sync();
    int n = 0;
    for (const auto& j : joints_)
        if (j->constraint) ++n;
    return n;
}

// ---- stepping ----

namespace {

template <class Rec>
void SortById(std::vector<Rec*>& recs) {
    std::sort(recs.begin(), recs.end(), [](const Rec* a, const Rec* b) { return a->id < b->id; });
}

}  // namespace

// Only what the moved transforms touch, in the same order as a walk over everything would
// meet it (registration order), so Bullet gets exactly the calls it would get then.
void BulletWorld::Sync() {
    if (structureDirty_) {
        FullSync();
        return;
    }
    if (engine_.movedWatchTags().empty() && !jointsDirty_) return;
    TakeMoved();
    SortById(movedBodies_);
    for (BodyRec* b : movedBodies_) ReadBodyPose(*b);
    SortById(movedColliders_);
    for (ColliderRec* c : movedColliders_) {
        SyncCollider(*c);
        c->queued = false;
    }
    movedColliders_.clear();
    // Bodies whose compound a collider changed joined the list above.
    SortById(movedBodies_);
    for (BodyRec* b : movedBodies_) {
        SyncBody(*b);
        b->queued = false;
    }
    movedBodies_.clear();
    if (jointsDirty_) {
        jointsDirty_ = false;
        for (const auto& j : joints_) SyncJoint(*j);
    }
}

// Something joined, left or changed shape: every record is looked at.
void BulletWorld::FullSync() {
    structureDirty_ = false;
    engine_.movedWatchTags().clear();
    for (ColliderRec* c : movedColliders_) c->queued = false;
    movedColliders_.clear();
    for (const auto& b : bodies_) ReadBodyPose(*b);
    for (const auto& c : colliders_) SyncCollider(*c);
    for (const auto& b : bodies_) SyncBody(*b);
    for (BodyRec* b : movedBodies_) b->queued = false;
    movedBodies_.clear();
    jointsDirty_ = false;
    for (const auto& j : joints_) SyncJoint(*j);
}

void BulletWorld::ReAddToBroadphase(Proxy& p) {
    if (p.kind == Proxy::Kind::Body) {
        auto& b = static_cast<BodyRec&>(p);
        world_->removeRigidBody(b.rb.get());
        world_->addRigidBody(b.rb.get());
        // Adding the body again puts a kinematic one to sleep, so its state has to be forced once
        // more.
        if (b.kinematic)
            b.rb->forceActivationState(DISABLE_DEACTIVATION);
        else
            b.rb->activate(true);
    } else {
        auto& c = static_cast<ColliderRec&>(p);
        // Leaving the world drops the object's pairs. It returns with the same filter groups that
        // AttachCollider used.
        world_->removeCollisionObject(c.object.get());
        world_->addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

// Pairs are filtered by layer when they form; an object whose layer changed (or a changed
// collision matrix) goes through the broadphase again so its pairs are judged anew.
void BulletWorld::RefreshPairs() {
    const bool matrixChanged = layers_.matrixVersion() != seenMatrixVersion_;
    // Every record notes its layer when it enters the broadphase, so without a layer change
    // since the last look nothing can differ.
    if (!matrixChanged && engine_.layerVersion() == seenLayerVersion_) return;
    seenLayerVersion_ = engine_.layerVersion();
    seenMatrixVersion_ = layers_.matrixVersion();
    for (const auto& b : bodies_) {
        if (!b->inWorld) continue;
        const int layer = b->owner->layer();
        if (matrixChanged || layer != b->lastLayer) {
            ReAddToBroadphase(*b);
            b->lastLayer = layer;
        }
    }
    for (const auto& c : colliders_) {
        if (!c->object || c->trigger) continue;
        const int layer = c->collider->gameObject().layer();
        if (matrixChanged || layer != c->lastLayer) {
            ReAddToBroadphase(*c);
            c->lastLayer = layer;
        }
    }
}

void BulletWorld::Step(float seconds) {
    Sync();
    RefreshPairs();
    // With a sub-step limit of 0 Bullet takes one step of exactly `seconds`, without its own time
    // accumulator.
    world_->stepSimulation(seconds, 0);
    for (const auto& b : bodies_) {
        if (b->kinematic || !b->inWorld || !b->rb->isActive()) continue;
        const float cap = b->body->maxAngularVelocity();
        const btVector3 w = b->rb->getAngularVelocity();
        // Scales the length and keeps the direction: with a cap of 7, a spin of 14 is halved. A
        // cap of 0 stops the spin.
        if (w.length2() > cap * cap) b->rb->setAngularVelocity(w * (cap / w.length()));
    }
    WriteBack();
}

void BulletWorld::WriteBack() {
    std::vector<BodyRec*>& moved = writeBack_;
    moved.clear();
    for (const auto& b : bodies_) {
        if (b->kinematic || !b->inWorld || !b->rb->isActive()) continue;
        if (b->rb->getWorldTransform() == b->lastBulletPose) continue;
        moved.push_back(b.get());
    }
    // Parents first: a child's world pose is only right once its parent is in place.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const BodyRec* a, const BodyRec* b) { return a->depth < b->depth; });
    for (BodyRec* b : moved) {
        const btTransform& bullet = b->rb->getWorldTransform();
        const btTransform pose = bullet * b->principal.inverse();
        Transform& t = b->owner->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Remember what the transform reads back, so the next sync sees no move of its own.
        b->pos = t.position();
        b->rot = t.rotation();
        b->lastBulletPose = bullet;
    }
}

// ---- queries ----

// Cuts an endless cast down to where it leaves everything in the world, which keeps Bullet's
// hit fractions precise; false when it can meet nothing.
bool BulletWorld::ClampCast(const Cast& cast, float& length) const {
    if (colliders_.empty()) return false;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // The radius is added because a sphere can touch something while its centre is outside the
    // bounds; the extra unit keeps colliders at the edge well within the cast.
    const btVector3 pad(cast.radius + 1.0f, cast.radius + 1.0f, cast.radius + 1.0f);
    lo -= pad;
    hi += pad;
    float tMin = 0.0f, tMax = cast.maxDistance;
    for (int a = 0; a < 3; ++a) {
        const float o = cast.origin[a], d = cast.direction[a];
        // The cast runs parallel to these two planes, so it is between them all the way or not at
        // all, and dividing by d would be useless.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[a] || o > hi[a]) return false;
            continue;
        }
        // Distances at which the cast crosses the two planes. From x = -10 along +x, with padded
        // bounds from -2 to 2, they are 8 and 12, so an endless cast is cut to 12.
        float t1 = (lo[a] - o) / d, t2 = (hi[a] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // Only the far end is cut; the cast still starts at its origin, so fractions count from there.
    length = tMax;
    // An endless cast with a zero direction stays infinite, and a NaN distance fails the first
    // comparison, so neither goes on to Bullet.
    return length > 0.0f && std::isfinite(length);
}

RaycastHit BulletWorld::MakeHit(const ColliderRec& c, const Vector3& point, const Vector3& normal,
                                float distance) const {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(c.collider);
    if (c.bodyId)
        if (BodyRec* b = FindBody(c.bodyId)) hit.rigidbody = Ref<Rigidbody>(b->body);
    return hit;
}

namespace {

// Every hit into `all`, or (without it) the nearest as the result.
template <class Collector>
Found RunCast(btCollisionWorld& world, const BulletWorld::Query& q, float length, std::vector<Found>* all) {
    const btVector3 from = ToBt(q.cast.origin);
    const btVector3 to = ToBt(q.cast.origin + q.cast.direction * length);
    Collector collector(q, all);
    if constexpr (std::is_same_v<Collector, RayCollector>) {
        world.rayTest(from, to, collector);
        if (all)
            for (Found& f : *all) f.point = from.lerp(to, f.fraction);
        else if (collector.best.collider)
            collector.best.point = from.lerp(to, collector.best.fraction);
    } else {
        btSphereShape sphere(q.cast.radius);
        world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), collector);
    }
    return collector.best;
}

}  // namespace

bool BulletWorld::CastClosest(const Cast& cast, RaycastHit& hit) {
    Sync();
    float length = 0.0f;
    if (!ClampCast(cast, length)) return false;
    const Query q{*this, cast};
    const Found f = cast.radius > 0.0f ? RunCast<SweepCollector>(*world_, q, length, nullptr)
                                       : RunCast<RayCollector>(*world_, q, length, nullptr);
    if (!f.collider) return false;
    hit = MakeHit(*f.collider, FromBt(f.point), FromBt(f.normal.normalized()), f.fraction * length);
    return true;
}

std::vector<RaycastHit> BulletWorld::CastAll(const Cast& cast) {
    std::vector<RaycastHit> out;
    Sync();
    float length = 0.0f;
    if (!ClampCast(cast, length)) return out;
    const Query q{*this, cast};
    std::vector<Found> found;
    if (cast.radius > 0.0f)
        RunCast<SweepCollector>(*world_, q, length, &found);
    else
        RunCast<RayCollector>(*world_, q, length, &found);
    // Nearest first; equal distances keep registration order, so runs repeat exactly.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.fraction != b.fraction) return a.fraction < b.fraction;
        return a.collider->id < b.collider->id;
    });
    out.reserve(found.size());
    for (const Found& f : found)
        out.push_back(MakeHit(*f.collider, FromBt(f.point), FromBt(f.normal.normalized()), f.fraction * length));
    return out;
}

}  // namespace engine
