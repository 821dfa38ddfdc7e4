#pragma once

#include "engine/math/Color.h"

namespace engine {
class ContentNode;
}

namespace game {

// Proportions, masses, joint limits and looks of the hider template, read from
// content/game/hider.json (see HiderBody::Read). The defaults below make a
// sound body of their own, so a template built without content looks right too.
//
// The figure stands on its root's origin facing +Z, left at -X. Arms and legs
// hang from their joint along their bone's -Y, chest and head rise along +Y.
struct HiderBody {
    // A capsule bone: `length` from its joint to the next one (caps inside it).
    struct Limb {
        float length = 0.3f;
        float radius = 0.05f;
        float mass = 1.0f;
    };
    // A ragdoll joint's limits in degrees, measured from the rest pose: a signed
    // twist range about the joint's main axis and symmetric swings about the
    // other two (each below 90). Main axis / swing1 / swing2 per joint:
    //   chest, head: the spine (Y) / bending forward-back (X) / leaning sideways (Z)
    //   upperArm:    raising the arm sideways (Z; given for the left arm, mirrored
    //                for the right) / swinging forward-back (X) / rolling (Y)
    //   lowerArm:    the elbow (X, bending forward is negative) / Y / Z
    //   upperLeg:    swinging forward-back (X, forward is negative) / rolling (Y) / spreading (Z)
    //   lowerLeg:    the knee (X, bending back is positive) / Y / Z
    struct JointLimits {
        float lowTwist = -20.0f;
        float highTwist = 20.0f;
        float swing1 = 30.0f;
        float swing2 = 30.0f;
    };

    // Pelvis: a capsule across the hips.
    float pelvisWidth = 0.30f;
    float pelvisRadius = 0.11f;
    float pelvisMass = 10.0f;
    // Chest: a capsule from the top of the pelvis to the base of the neck.
    float chestLength = 0.50f;
    float chestRadius = 0.16f;
    float chestMass = 16.0f;
    float neckLength = 0.05f;
    float headRadius = 0.12f;
    float headMass = 4.5f;
    // Shoulder joints: apart across the chest, and down from its top. Wide enough
    // that hanging arms clear the chest.
    float shoulderWidth = 0.44f;
    float shoulderDrop = 0.06f;
    // Hip joints apart.
    float hipWidth = 0.18f;
    // What is drawn, where it differs from the colliders: the chest runs up by
    // chestTopRise and is chestBreadth across its half-width, so the shoulder
    // joints sit on its side; the upper arm runs shoulderReach into the chest
    // past its joint, and the limbs run jointReach past the elbows and knees,
    // so no pose opens a gap at a joint.
    float chestBreadth = 0.19f;
    float chestTopRise = 0.08f;
    float shoulderReach = 0.08f;
    float jointReach = 0.05f;
    Limb upperArm{0.30f, 0.050f, 2.0f};
    Limb lowerArm{0.28f, 0.045f, 1.5f};
    Limb upperLeg{0.44f, 0.075f, 7.0f};
    Limb lowerLeg{0.44f, 0.060f, 4.0f};

    JointLimits chestJoint{-20.0f, 20.0f, 40.0f, 20.0f};
    JointLimits headJoint{-50.0f, 50.0f, 45.0f, 30.0f};
    JointLimits upperArmJoint{-175.0f, 30.0f, 80.0f, 60.0f};
    JointLimits lowerArmJoint{-150.0f, 5.0f, 30.0f, 45.0f};
    JointLimits upperLegJoint{-120.0f, 35.0f, 40.0f, 40.0f};
    JointLimits lowerLegJoint{-5.0f, 140.0f, 5.0f, 5.0f};

    // Drag while a ragdoll, so a body settles instead of rolling away.
    float ragdollDrag = 0.05f;
    float ragdollAngularDrag = 0.8f;

    // Colour of the body before a colour is chosen.
    engine::Color bodyColor{0.85f, 0.75f, 0.65f, 1.0f};
    engine::Color deadColor{0.28f, 0.27f, 0.27f, 1.0f};
    // Added to a living body's colour in the night-vision scope.
    engine::Color nightGlow{0.6f, 0.55f, 0.45f, 1.0f};
    engine::Color outlineColor{1.0f, 0.85f, 0.1f, 1.0f};
    float outlineWidth = 4.0f;
    // Diameter of the target ring under a character of scale 1.
    float targetRingScale = 1.2f;
    engine::Color targetRingColor{1.0f, 0.2f, 0.15f, 1.0f};
    // The same two when the player chose colour-blind-safe colours (blue and orange).
    engine::Color safeOutlineColor{0.2f, 0.6f, 1.0f, 1.0f};
    engine::Color safeTargetRingColor{1.0f, 0.55f, 0.0f, 1.0f};

    // The blood burst at the hit point.
    engine::Color bloodColor{0.65f, 0.02f, 0.03f, 1.0f};
    int bloodCount = 24;
    float bloodSpeed = 2.5f;
    float bloodSize = 0.06f;
    float bloodLifetime = 0.6f;

    // Height from the feet to the pelvis joint / to the top of the head.
    float HipHeight() const { return upperLeg.length + lowerLeg.length + lowerLeg.radius; }
    float TotalHeight() const { return HipHeight() + pelvisRadius + chestLength + neckLength + 2.0f * headRadius; }

    // Reads the record from its JSON object (every field optional: a missing one
    // keeps its default). Sizes and masses must be above 0, limits within
    // -180..180 with low <= high, swings within 0..90; each problem is reported
    // through the node.
    static HiderBody Read(const engine::ContentNode& node);
};

}  // namespace game
