/*
 * Fills a HiderBody from a content node: sizes, masses, joint limits, colours and blood settings.
 * Read starts from a default body and passes each field to a helper that checks it and overwrites
 * the default only if the value is good. Problems are reported through Fail on the node concerned,
 * and reading then goes on to the next field. Limbs and joints are also checked as a whole after
 * their own fields are read. Order matters where one field bounds another, and the check for
 * unread fields has to come last.
 */
#include "game/hunt/HiderBody.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentNode.h"

namespace game {

namespace {

using engine::ContentNode;

// The shortest text that reads back as the same float: 0.08, 30, 1.5.
std::string Number(float f) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), f);
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returns. The
    // shortest form of a float fits easily in 32 characters.
    return std::string(text, result.ptr);
}

// An optional number that must lie above `above` (or at least `atLeast`) and up to `max`.
void ReadPositive(const ContentNode& node, std::string_view field, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    // An absent field is no error; the default already in `out` stands.
    if (!value) return;
    const float f = value->As<float>();
    if (!value->value().isNumber()) return;
    // The only bound is zero, which is itself refused; there is no upper limit here.
    if (f <= 0.0f) {
        value->Fail("expected a number above 0, got " + Number(f));
        return;
    }
    out = f;
}

// Both ends are allowed, so this also serves fields where 0 is a valid setting, which ReadPositive
// would refuse.
void ReadRange(const ContentNode& node, std::string_view field, float min, float max, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const float f = value->As<float>();
    // A value of another kind leaves here before the range test, so the converted number is
    // neither judged nor stored.
    if (!value->value().isNumber()) return;
    if (f < min || f > max) {
        value->Fail("expected a number from " + Number(min) + " to " + Number(max) + ", got " + Number(f));
        return;
    }
    out = f;
}

void ReadCount(const ContentNode& node, std::string_view field, int min, int max, int& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const int n = value->As<int>();
    if (!value->value().isNumber()) return;
    if (n < min || n > max) {
        // Quotes the value as the file has it, not the converted integer.
        value->Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                    value->value().Summary());
        return;
    }
    out = n;
}

// [r, g, b] or [r, g, b, a], each 0..1.
void ReadColor(const ContentNode& node, std::string_view field, engine::Color& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    if (!value->value().isArray()) {
        value->Fail("expected [r, g, b] or [r, g, b, a], got " + value->value().Summary());
        return;
    }
    // Collected apart from `out`, so one bad element leaves the whole default colour in place
    // instead of a mix of old and new channels.
    std::vector<float> c;
    for (const ContentNode& element : value->Elements()) {
        const float f = element.As<float>();
        if (!element.value().isNumber()) return;
        if (f < 0.0f || f > 1.0f) {
            element.Fail("expected a number from 0 to 1, got " + Number(f));
            return;
        }
        c.push_back(f);
    }
    // Also catches an empty array, and makes the indexing below valid.
    if (c.size() != 3 && c.size() != 4) {
        value->Fail("expected 3 or 4 numbers, got " + std::to_string(c.size()));
        return;
    }
    // Three numbers mean opaque: [0.5, 0.2, 0.1] gets alpha 1.
    out = engine::Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}

void ReadLimb(const ContentNode& node, std::string_view field, HiderBody::Limb& out) {
    const std::optional<ContentNode> limb = node.OptionalField(field);
    if (!limb) return;
    if (!limb->value().isObject()) {
        limb->Fail("expected an object, got " + limb->value().Summary());
        return;
    }
    ReadPositive(*limb, "length", out.length);
    ReadPositive(*limb, "radius", out.radius);
    ReadPositive(*limb, "mass", out.mass);
    // Compares the final values, so a file that gives only a radius is measured against the
    // default length. A radius of 0.16 needs 0.32 and fails for a length of 0.3, while 0.15 just
    // fits.
    if (out.radius * 2.0f > out.length)
        limb->Fail("radius " + Number(out.radius) + " is too thick for length " + Number(out.length));
    // Must follow the reads above, since a field counts as read only once a helper has asked for
    // it.
    limb->CheckAllFieldsRead();
}

void ReadJoint(const ContentNode& node, std::string_view field, HiderBody::JointLimits& out) {
    const std::optional<ContentNode> joint = node.OptionalField(field);
    if (!joint) return;
    if (!joint->value().isObject()) {
        joint->Fail("expected an object, got " + joint->value().Summary());
        return;
    }
    ReadRange(*joint, "lowTwist", -180.0f, 180.0f, out.lowTwist);
    ReadRange(*joint, "highTwist", -180.0f, 180.0f, out.highTwist);
    // The joint keeps swings below a right angle.
    ReadRange(*joint, "swing1", 0.0f, 90.0f, out.swing1);
    ReadRange(*joint, "swing2", 0.0f, 90.0f, out.swing2);
    // Tested after both reads, so one limit from the file is also checked against the default of
    // the other. Equal limits pass and leave no room to twist.
    if (out.lowTwist > out.highTwist)
        joint->Fail("lowTwist " + Number(out.lowTwist) + " is above highTwist " + Number(out.highTwist));
    joint->CheckAllFieldsRead();
}

}  // namespace

HiderBody HiderBody::Read(const ContentNode& node) {
    HiderBody body;
    // Without a node the defaults are the complete result, and nothing is reported.
    if (!node.valid()) return body;
    if (!node.value().isObject()) {
        node.Fail("expected an object, got " + node.value().Summary());
        return body;
    }
    ReadPositive(node, "pelvisWidth", body.pelvisWidth);
    ReadPositive(node, "pelvisRadius", body.pelvisRadius);
    ReadPositive(node, "pelvisMass", body.pelvisMass);
    ReadPositive(node, "chestLength", body.chestLength);
    ReadPositive(node, "chestRadius", body.chestRadius);
    ReadPositive(node, "chestMass", body.chestMass);
    ReadPositive(node, "neckLength", body.neckLength);
    ReadPositive(node, "headRadius", body.headRadius);
    ReadPositive(node, "headMass", body.headMass);
    ReadPositive(node, "shoulderWidth", body.shoulderWidth);
    // Needs chestLength to be read first, as it is the upper bound: a chest of 0.4 allows a drop
    // from 0 to 0.4. If the file's chestLength was refused, the default is the bound.
    ReadRange(node, "shoulderDrop", 0.0f, body.chestLength, body.shoulderDrop);
    ReadPositive(node, "hipWidth", body.hipWidth);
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
    // Zero is allowed and means no drag, hence a range and not ReadPositive.
    ReadRange(node, "ragdollDrag", 0.0f, 100.0f, body.ragdollDrag);
    ReadRange(node, "ragdollAngularDrag", 0.0f, 100.0f, body.ragdollAngularDrag);
    ReadColor(node, "bodyColor", body.bodyColor);
    ReadColor(node, "deadColor", body.deadColor);
    ReadColor(node, "outlineColor", body.outlineColor);
    ReadPositive(node, "outlineWidth", body.outlineWidth);
    ReadPositive(node, "targetRingScale", body.targetRingScale);
    ReadColor(node, "targetRingColor", body.targetRingColor);
    ReadColor(node, "bloodColor", body.bloodColor);
    // At least one particle is required, so the file cannot turn the blood off with a count of 0.
    ReadCount(node, "bloodCount", 1, 500, body.bloodCount);
    ReadPositive(node, "bloodSpeed", body.bloodSpeed);
    ReadPositive(node, "bloodSize", body.bloodSize);
    // It must be over before the body is switched off, so the pool gets it back.
    ReadRange(node, "bloodLifetime", 0.05f, 1.5f, body.bloodLifetime);
    // A new field needs its read above this line, or a file that uses it is reported as having an
    // unread field.
    node.CheckAllFieldsRead();
    return body;
}

}  // namespace game
