#include "game/data/HiderBody.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentNode.h"

namespace game {

namespace {

using engine::ContentNode;

void ReadLimb(const ContentNode& node, std::string_view field, HiderBody::Limb& out) {
    const std::optional<ContentNode> limb = node.OptionalField(field);
    if (!limb) return;
    if (!limb->value().isObject()) {
        limb->Fail("expected an object, got " + limb->value().Summary());
        return;
    }
    limb->Read("length", out.length, engine::ContentBounds::Above(0.0f));
    limb->Read("radius", out.radius, engine::ContentBounds::Above(0.0f));
    limb->Read("mass", out.mass, engine::ContentBounds::Above(0.0f));
    if (out.radius * 2.0f > out.length)
        limb->Fail("radius " + engine::ContentNumberText(out.radius) + " is too thick for length " +
                   engine::ContentNumberText(out.length));
    limb->CheckAllFieldsRead();
}

void ReadJoint(const ContentNode& node, std::string_view field, HiderBody::JointLimits& out) {
    const std::optional<ContentNode> joint = node.OptionalField(field);
    if (!joint) return;
    if (!joint->value().isObject()) {
        joint->Fail("expected an object, got " + joint->value().Summary());
        return;
    }
    joint->Read("lowTwist", out.lowTwist, engine::ContentBounds::From(-180.0f, 180.0f));
    joint->Read("highTwist", out.highTwist, engine::ContentBounds::From(-180.0f, 180.0f));
    // The joint keeps swings below a right angle.
    joint->Read("swing1", out.swing1, engine::ContentBounds::From(0.0f, 90.0f));
    joint->Read("swing2", out.swing2, engine::ContentBounds::From(0.0f, 90.0f));
    if (out.lowTwist > out.highTwist)
        joint->Fail("lowTwist " + engine::ContentNumberText(out.lowTwist) + " is above highTwist " +
                    engine::ContentNumberText(out.highTwist));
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
    node.Read("pelvisWidth", body.pelvisWidth, engine::ContentBounds::Above(0.0f));
    node.Read("pelvisRadius", body.pelvisRadius, engine::ContentBounds::Above(0.0f));
    node.Read("pelvisMass", body.pelvisMass, engine::ContentBounds::Above(0.0f));
    node.Read("chestLength", body.chestLength, engine::ContentBounds::Above(0.0f));
    node.Read("chestRadius", body.chestRadius, engine::ContentBounds::Above(0.0f));
    node.Read("chestMass", body.chestMass, engine::ContentBounds::Above(0.0f));
    node.Read("neckLength", body.neckLength, engine::ContentBounds::Above(0.0f));
    node.Read("headRadius", body.headRadius, engine::ContentBounds::Above(0.0f));
    node.Read("headMass", body.headMass, engine::ContentBounds::Above(0.0f));
    node.Read("shoulderWidth", body.shoulderWidth, engine::ContentBounds::Above(0.0f));
    node.Read("shoulderDrop", body.shoulderDrop, engine::ContentBounds::From(0.0f, body.chestLength));
    node.Read("hipWidth", body.hipWidth, engine::ContentBounds::Above(0.0f));
    node.Read("chestBreadth", body.chestBreadth, engine::ContentBounds::Above(0.0f));
    node.Read("chestTopRise", body.chestTopRise, engine::ContentBounds::From(0.0f, 0.5f));
    node.Read("shoulderReach", body.shoulderReach, engine::ContentBounds::From(0.0f, 0.5f));
    node.Read("jointReach", body.jointReach, engine::ContentBounds::From(0.0f, 0.5f));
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
    node.Read("ragdollDrag", body.ragdollDrag, engine::ContentBounds::From(0.0f, 100.0f));
    node.Read("ragdollAngularDrag", body.ragdollAngularDrag, engine::ContentBounds::From(0.0f, 100.0f));
    node.Read("bodyColor", body.bodyColor);
    node.Read("deadColor", body.deadColor);
    node.Read("nightGlow", body.nightGlow);
    node.Read("outlineColor", body.outlineColor);
    node.Read("outlineWidth", body.outlineWidth, engine::ContentBounds::Above(0.0f));
    node.Read("targetRingScale", body.targetRingScale, engine::ContentBounds::Above(0.0f));
    node.Read("targetRingColor", body.targetRingColor);
    node.Read("bloodColor", body.bloodColor);
    node.Read("bloodCount", body.bloodCount, engine::ContentBounds::From(1, 500));
    node.Read("bloodSpeed", body.bloodSpeed, engine::ContentBounds::Above(0.0f));
    node.Read("bloodSize", body.bloodSize, engine::ContentBounds::Above(0.0f));
    // It must be over before the body is switched off, so the pool gets it back.
    node.Read("bloodLifetime", body.bloodLifetime, engine::ContentBounds::From(0.05f, 1.5f));
    node.CheckAllFieldsRead();
    return body;
}

}  // namespace game
