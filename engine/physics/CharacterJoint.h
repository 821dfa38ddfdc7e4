#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsId.h"

namespace engine {

class BulletWorld;
class Rigidbody;

// Ties the Rigidbody on this object to `connectedBody` (or to a fixed point in the world when no
// body was ever given) at `anchor`, as a ball joint with limits: twist about `axis` between
// lowTwistLimit and highTwistLimit, swing about `swingAxis` up to swing1Limit either way, and
// about the third axis (axis x swingAxis) up to swing2Limit. Angles are in degrees and measure
// this body against the connected one, from their poses when the joint was enabled or last
// re-anchored. Anchor and axes are in this object's local space.
class CharacterJoint final : public Component {
public:
    ~CharacterJoint() override;

    // Setting a body re-anchors the joint at the current poses. A connected body that is
    // inactive or destroyed holds nothing; the joint acts again when it is back.
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void set_connectedBody(Rigidbody* body);
    // True when no body was ever connected: the joint holds this body to the world.
    bool connectsToWorld() const { return connectedBody_.address() == nullptr; }

    const Vector3& anchor() const { return anchor_; }
    void set_anchor(const Vector3& a);
    const Vector3& axis() const { return axis_; }
    void set_axis(const Vector3& a);
    const Vector3& swingAxis() const { return swingAxis_; }
    void set_swingAxis(const Vector3& a);

    float lowTwistLimit() const { return lowTwistLimit_; }
    void set_lowTwistLimit(float degrees);
    float highTwistLimit() const { return highTwistLimit_; }
    void set_highTwistLimit(float degrees);
    // Swing about swingAxis; kept below 90 degrees.
    float swing1Limit() const { return swing1Limit_; }
    void set_swing1Limit(float degrees);
    float swing2Limit() const { return swing2Limit_; }
    void set_swing2Limit(float degrees);

    // Whether the two joined bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void set_enableCollision(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();
    void Changed(bool reanchor);

    BulletWorld* world_ = nullptr;  // set while registered; the world outlives every component
    JointId id_;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{};
    Vector3 axis_{1, 0, 0};
    Vector3 swingAxis_{0, 1, 0};
    float lowTwistLimit_ = -20.0f;
    float highTwistLimit_ = 70.0f;
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;
    bool enableCollision_ = false;
};

}  // namespace engine
