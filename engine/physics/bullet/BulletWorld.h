#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsId.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/bullet/IdTable.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class CharacterJoint;
class Collider;
class Engine;
class GameObject;
class PhysicsLayers;
class Rigidbody;
class Transform;

// The simulation behind PhysicsWorld, over Bullet. Keeps one record per registered collider,
// body and joint (keyed by ids handed out in registration order, so runs repeat exactly),
// mirrors transforms into Bullet in Sync and writes dynamic poses back after each Step.
class BulletWorld {
public:
    struct Cast {
        Vector3 origin;
        Vector3 direction;  // unit length
        float radius = 0.0f;
        float maxDistance = 0.0f;  // may be infinite
        std::uint32_t layerMask = 0;
        bool hitTriggers = false;
    };

    BulletWorld(Engine& engine, const PhysicsLayers& layers);
    ~BulletWorld();

    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void SetGravity(const Vector3& g);
    // Drag is turned into Bullet's per-second damping for this step length.
    void SetFixedDeltaTime(float seconds);

    ColliderId AddCollider(Collider& collider);
    void RemoveCollider(ColliderId id);
    void ColliderChanged();
    Rigidbody* AttachedBody(ColliderId id);

    // None when the object already has a body in the world.
    BodyId AddBody(Rigidbody& body);
    void RemoveBody(BodyId id);
    void BodyMassChanged(BodyId id);
    void BodySettingsChanged(BodyId id);
    // Between these, settings changes bring the world up to date only once (a ragdoll
    // switching all its bones); each body is still changed as on its own, in call order.
    void BeginSettingsBatch();
    void EndSettingsBatch();
    Vector3 Velocity(BodyId id);
    void SetVelocity(BodyId id, const Vector3& v);
    Vector3 AngularVelocity(BodyId id);
    void SetAngularVelocity(BodyId id, const Vector3& w);
    Vector3 CenterOfMass(BodyId id);
    void AddForce(BodyId id, const Vector3& force, const Vector3* atPosition, ForceMode mode);
    void AddTorque(BodyId id, const Vector3& torque, ForceMode mode);
    void Sleep(BodyId id);
    void WakeUp(BodyId id);
    bool IsSleeping(BodyId id);

    JointId AddJoint(CharacterJoint& joint);
    void RemoveJoint(JointId id);
    void JointChanged(JointId id, bool reanchor);

    // Pushes whatever moved or changed since the last call into Bullet: everything after a
    // change of what is registered, otherwise only what the moved transforms touch.
    void Sync();
    // Drops repeats from the engine's list of moved transforms when nothing takes it for long
    // (the simulation switched off).
    void CompactMoved();
    void Step(float seconds);

    bool CastClosest(const Cast& cast, RaycastHit& hit);
    std::vector<RaycastHit> CastAll(const Cast& cast);

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int jointCount() const { return static_cast<int>(joints_.size()); }
    int constraintCount();

    struct Proxy;
    struct ColliderRec;
    struct BodyRec;
    struct JointRec;
    struct Query;
    class PairFilter;
    struct Watch;

private:
    BodyRec* FindBody(BodyId id) const;
    void FullSync();
    void TakeMoved();
    std::uint32_t WatchTransform(Transform& t);
    void UnwatchTransform(std::uint32_t tag, const ColliderRec* c, const BodyRec* b);
    void QueueBody(BodyRec& b);
    void ApplySettingsChange(BodyRec& b);
    int settingsBatch_ = 0;
    bool batchSynced_ = false;
    BodyId ResolveBody(const Transform& t) const;
    void ReadBodyPose(BodyRec& b);
    void SyncCollider(ColliderRec& c);
    void DetachCollider(ColliderRec& c);
    void AttachCollider(ColliderRec& c);
    void SyncBody(BodyRec& b);
    void RebuildBody(BodyRec& b);
    void ApplyBodySettings(BodyRec& b);
    void ApplyKinematic(BodyRec& b);
    void PlaceBody(BodyRec& b);
    void SyncJoint(JointRec& j);
    void CaptureJointFrames(JointRec& j);
    void DropConstraint(JointRec& j);
    void DropConstraintsOf(BodyId bodyId);
    void RefreshPairs();
    void ReAddToBroadphase(Proxy& p);
    void WriteBack();
    bool ClampCast(const Cast& cast, float& length) const;
    RaycastHit MakeHit(const ColliderRec& c, const Vector3& point, const Vector3& normal, float distance) const;

    Engine& engine_;
    const PhysicsLayers& layers_;
    float fixedDeltaTime_ = 1.0f / 60.0f;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    IdTable<ColliderRec, ColliderId> colliders_;
    IdTable<BodyRec, BodyId> bodies_;
    IdTable<JointRec, JointId> joints_;
    std::unordered_map<const GameObject*, BodyId> bodyByObject_;
    std::uint32_t nextId_ = 1;
    bool structureDirty_ = true;
    // A joint changed, or a body it hangs on was rebuilt: the joints are looked at in the next sync.
    bool jointsDirty_ = false;
    // The transforms the world mirrors, by tag - 1, and the records the moved ones touch.
    std::vector<Watch> watches_;
    std::vector<std::uint32_t> freeWatches_;
    std::vector<ColliderRec*> movedColliders_;
    std::vector<BodyRec*> movedBodies_;
    std::vector<BodyRec*> writeBack_;
    unsigned seenMatrixVersion_ = 0;
    unsigned long long seenLayerVersion_ = 0;
    // Grows whenever a body joins or leaves: which body a collider belongs to may change then.
    unsigned bodiesEpoch_ = 0;
};

}  // namespace engine
