/*
 * Builds a HiderBody from a JSON object by laying the fields it holds over the struct's defaults.
 * Read works down the record in one pass and hands each nested object to ReadLimb or ReadJoint,
 * which write straight into the body being built. A problem is reported on the node it concerns
 * and reading goes on, so one pass can report several. The caller gets a body back either way, so
 * the result alone does not tell whether the content was sound.
 */
#include "game/data/HiderBody.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentNode.h"

namespace game {

namespace {

using engine::ContentNode;
using Bounds = engine::ContentBounds;

// Metres of a part of a body about 1.8 m tall.
constexpr Bounds kLength = Bounds::Above(0.0f, 1.5f);
constexpr Bounds kWidth = Bounds::Above(0.0f, 1.0f);
// Twice the upper limit is 1 m, the same as the limit for widths.
constexpr Bounds kRadius = Bounds::Above(0.0f, 0.5f);
// Kilograms of a part.
constexpr Bounds kMass = Bounds::Above(0.0f, 200.0f);

// `out` arrives holding that limb's own defaults, so an absent object or field leaves them
// standing: {"mass": 8} for upperLeg keeps length 0.44 and radius 0.075.
void ReadLimb(const ContentNode& node, std::string_view field, HiderBody::Limb& out) {
    const std::optional<ContentNode> limb = node.OptionalField(field);
    if (!limb) return;
    if (!limb->value().isObject()) {
        limb->Fail("expected an object, got " + limb->value().Summary());
        return;
    }
    limb->Read("length", out.length, kLength);
    limb->Read("radius", out.radius, kRadius);
    limb->Read("mass", out.mass, kMass);
    // The capsule's round caps lie inside its length, so the length must hold two radii. The test
    // runs on the merged values: an upperArm giving only length 0.08 fails against its default
    // radius, as 0.05 * 2 = 0.1.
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
    // Runs after both reads because either side may be a default: a lowerLegJoint giving only
    // lowTwist 150 clashes with its default highTwist of 140. Equal limits pass.
    if (out.lowTwist > out.highTwist)
        joint->Fail("lowTwist " + engine::ContentNumberText(out.lowTwist) + " is above highTwist " +
                    engine::ContentNumberText(out.highTwist));
    joint->CheckAllFieldsRead();
}

}  // namespace

HiderBody HiderBody::Read(const ContentNode& node) {
    HiderBody body;
    // An invalid node is not reported here: the caller simply gets the defaults.
    if (!node.valid()) return body;
    if (!node.value().isObject()) {
        node.Fail("expected an object, got " + node.value().Summary());
        return body;
    }
    node.Read("pelvisWidth", body.pelvisWidth, kWidth);
    node.Read("pelvisRadius", body.pelvisRadius, kRadius);
    node.Read("pelvisMass", body.pelvisMass, kMass);
    node.Read("chestLength", body.chestLength, kLength);
    node.Read("chestRadius", body.chestRadius, kRadius);
    node.Read("chestMass", body.chestMass, kMass);
    node.Read("neckLength", body.neckLength, kLength);
    node.Read("headRadius", body.headRadius, kRadius);
    node.Read("headMass", body.headMass, kMass);
    node.Read("shoulderWidth", body.shoulderWidth, kWidth);
    // Bounded by the chestLength read above, so the two must keep this order. With chestLength 0.4
    // a drop of 0.45 is out of range; checked against the default of 0.5 it would pass.
    node.Read("shoulderDrop", body.shoulderDrop, engine::ContentBounds::From(0.0f, body.chestLength));
    node.Read("hipWidth", body.hipWidth, kWidth);
    node.Read("chestBreadth", body.chestBreadth, kWidth);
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
    // Pixels.
    node.Read("outlineWidth", body.outlineWidth, Bounds::Above(0.0f, 20.0f));
    node.Read("targetRingScale", body.targetRingScale, Bounds::Above(0.0f, 5.0f));
    node.Read("targetRingColor", body.targetRingColor);
    node.Read("safeOutlineColor", body.safeOutlineColor);
    node.Read("safeTargetRingColor", body.safeTargetRingColor);
    node.Read("bloodColor", body.bloodColor);
    node.Read("bloodCount", body.bloodCount, engine::ContentBounds::From(1, 500));
    // Metres per second and metres.
    node.Read("bloodSpeed", body.bloodSpeed, Bounds::Above(0.0f, 50.0f));
    node.Read("bloodSize", body.bloodSize, Bounds::Above(0.0f, 1.0f));
    // It must be over before the body is switched off, so the pool gets it back.
    node.Read("bloodLifetime", body.bloodLifetime, engine::ContentBounds::From(0.05f, 1.5f));
    // Stays after the last read: a field read below it would not yet count as read here.
    node.CheckAllFieldsRead();
    return body;
}

}  // namespace game
