#include "game/data/HiderBody.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentNode.h"
#include "game/data/TuningFields.h"

namespace game {

namespace {

using engine::ContentNode;
using Fields = TuningFields;

void ReadLimb(const ContentNode& node, std::string_view field, HiderBody::Limb& out) {
    const std::optional<ContentNode> limb = node.OptionalField(field);
    if (!limb) return;
    if (!limb->value().isObject()) {
        limb->Fail("expected an object, got " + limb->value().Summary());
        return;
    }
    Fields::ReadAbove(*limb, "length", 0.0f, out.length);
    Fields::ReadAbove(*limb, "radius", 0.0f, out.radius);
    Fields::ReadAbove(*limb, "mass", 0.0f, out.mass);
    if (out.radius * 2.0f > out.length)
        limb->Fail("radius " + Fields::Number(out.radius) + " is too thick for length " + Fields::Number(out.length));
    limb->CheckAllFieldsRead();
}

void ReadJoint(const ContentNode& node, std::string_view field, HiderBody::JointLimits& out) {
    const std::optional<ContentNode> joint = node.OptionalField(field);
    if (!joint) return;
    if (!joint->value().isObject()) {
        joint->Fail("expected an object, got " + joint->value().Summary());
        return;
    }
    Fields::ReadRange(*joint, "lowTwist", -180.0f, 180.0f, out.lowTwist);
    Fields::ReadRange(*joint, "highTwist", -180.0f, 180.0f, out.highTwist);
    // The joint keeps swings below a right angle.
    Fields::ReadRange(*joint, "swing1", 0.0f, 90.0f, out.swing1);
    Fields::ReadRange(*joint, "swing2", 0.0f, 90.0f, out.swing2);
    if (out.lowTwist > out.highTwist)
        joint->Fail("lowTwist " + Fields::Number(out.lowTwist) + " is above highTwist " + Fields::Number(out.highTwist));
    joint->CheckAllFieldsRead();
}

}  // namespace

HiderBody HiderBody::Read(const ContentNode& node) {
    HiderBody body;
    if (!node.valid()) return body;
    if (!node.value().isObject()) {
        node.Fail("expected an object, got " + node.value().Summary());
        return body;
    }
    Fields::ReadAbove(node, "pelvisWidth", 0.0f, body.pelvisWidth);
    Fields::ReadAbove(node, "pelvisRadius", 0.0f, body.pelvisRadius);
    Fields::ReadAbove(node, "pelvisMass", 0.0f, body.pelvisMass);
    Fields::ReadAbove(node, "chestLength", 0.0f, body.chestLength);
    Fields::ReadAbove(node, "chestRadius", 0.0f, body.chestRadius);
    Fields::ReadAbove(node, "chestMass", 0.0f, body.chestMass);
    Fields::ReadAbove(node, "neckLength", 0.0f, body.neckLength);
    Fields::ReadAbove(node, "headRadius", 0.0f, body.headRadius);
    Fields::ReadAbove(node, "headMass", 0.0f, body.headMass);
    Fields::ReadAbove(node, "shoulderWidth", 0.0f, body.shoulderWidth);
    Fields::ReadRange(node, "shoulderDrop", 0.0f, body.chestLength, body.shoulderDrop);
    Fields::ReadAbove(node, "hipWidth", 0.0f, body.hipWidth);
    ReadLimb(node, "upperArm", body.upperArm);
    ReadLimb(node, "lowerArm", body.lowerArm);
    ReadLimb(node, "upperLeg", body.upperLeg);
    ReadLimb(node, "lowerLeg", body.lowerLeg);
    ReadJoint(node, "chestJoint", body.chestJoint);
    ReadJoint(node, "headJoint", body.headJoint);
    ReadJoint(node, "upperArmJoint", body.upperArmJoint);
    ReadJoint(node, "lowerArmJoint", body.lowerArmJoint);
    ReadJoint(node, "upperLegJoint", body.upperLegJoint);
    ReadJoint(node, "lowerLegJoint", body.lowerLegJoint);
    Fields::ReadRange(node, "ragdollDrag", 0.0f, 100.0f, body.ragdollDrag);
    Fields::ReadRange(node, "ragdollAngularDrag", 0.0f, 100.0f, body.ragdollAngularDrag);
    Fields::ReadColour(node, "bodyColor", body.bodyColor);
    Fields::ReadColour(node, "deadColor", body.deadColor);
    Fields::ReadColour(node, "outlineColor", body.outlineColor);
    Fields::ReadAbove(node, "outlineWidth", 0.0f, body.outlineWidth);
    Fields::ReadAbove(node, "targetRingScale", 0.0f, body.targetRingScale);
    Fields::ReadColour(node, "targetRingColor", body.targetRingColor);
    Fields::ReadColour(node, "bloodColor", body.bloodColor);
    Fields::ReadWhole(node, "bloodCount", 1, 500, body.bloodCount);
    Fields::ReadAbove(node, "bloodSpeed", 0.0f, body.bloodSpeed);
    Fields::ReadAbove(node, "bloodSize", 0.0f, body.bloodSize);
    // It must be over before the body is switched off, so the pool gets it back.
    Fields::ReadRange(node, "bloodLifetime", 0.05f, 1.5f, body.bloodLifetime);
    node.CheckAllFieldsRead();
    return body;
}

}  // namespace game
