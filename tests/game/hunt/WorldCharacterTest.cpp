/*
 * Tests the hider character of the hunt: its skeleton and ragdoll, its size, its poses and
 * materials, how suspicious it looks, and its highlight outline. Each test gets a character from
 * the fixture's Hider(), changes it through its public methods and reads the result back from
 * bones, colliders, renderers or the outline. Tests that need player settings first create a
 * disabled GameManager and fill in its data. Many checks run with no frame stepped in between,
 * because the change must show at once; time is stepped only where falling, holding still or the
 * ring is examined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/core/GameLayer.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/hunt/RagdollController.h"
#include "tests/game/hunt/WorldTestSupport.h"

namespace {

using engine::Vector3;
using worldtest::MakeColour;
using worldtest::MakePose;

class HuntWorldCharacter : public worldtest::WorldTest {};

// Looks a bone up by its path below the character's root. The path is added to the failure
// message, since the same helper serves every bone.
engine::Transform& Bone(game::Character& c, const std::string& path) {
    engine::Transform* bone = c.transform().Find(path);
    EXPECT_NE(bone, nullptr) << path;
    return *bone;
}

// Finds the highest point from the renderers alone. A unit capsule is two units tall, so half its
// height equals its y scale, while a unit sphere is one unit tall and needs half of it: at scale
// 0.3 a capsule reaches 0.3 above its centre and a sphere 0.15. Rotation is not considered, so the
// result holds for a standing body only.
float TopOf(const engine::GameObject& root) {
    float top = -1e9f;
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Transform& t = r->transform();
        // The meshes are unit primitives scaled to their collider; their top is half a height up.
        const float halfHeight = r->gameObject().transform().parent()->gameObject().name() == "head"
                                     ? t.lossyScale().y * 0.5f
                                     : t.lossyScale().y;
        top = std::max(top, t.position().y + halfHeight);
    }
    return top;
}

TEST_F(HuntWorldCharacter, TemplateIsAHumanoidOfElevenTargetBones) {
    game::Character& c = Hider();
    engine::GameObject& root = c.gameObject();
    const std::vector<std::string>& paths = game::GameContent::HiderBonePaths();
    ASSERT_EQ(paths.size(), 11u);
    ASSERT_NE(c.ragdollController, nullptr);
    EXPECT_EQ(c.ragdollController->rigidbodies.size(), 11u);
    // The aim point sits in the middle of the chest and moves with it.
    ASSERT_NE(c.Chest(), nullptr);
    // Parent and local position are checked together: being a child of the chest bone makes the
    // point follow it, and half the chest length places it midway up.
    EXPECT_EQ(c.Chest()->parent(), &Bone(c, "pelvis/chest"));
    EXPECT_EQ(c.Chest()->localPosition(), Vector3(0.0f, game::HiderBody{}.chestLength * 0.5f, 0.0f));
    EXPECT_EQ(c.soloAnimation.get(), root.GetComponent<engine::ClipPlayer>());
    EXPECT_EQ(c.ragdollController->soloAnimation, c.soloAnimation);
    EXPECT_NE(c.targetHighlightEffect, nullptr);
    EXPECT_TRUE(c.bloodFxPrefab);
    EXPECT_NE(c.deadMat, nullptr);

    // Counts the joints that were really found. The pelvis leaves the loop early as the root of
    // the chain, so eleven bones give ten joints.
    int joints = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine::Transform& bone = Bone(c, path);
        auto* body = bone.gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        auto* collider = bone.gameObject().GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->attachedRigidbody(), body);
        EXPECT_EQ(bone.gameObject().layer(), game::GameLayer::Target());
        // Both sides are booleans, so this demands the tag on the head and equally its absence on
        // the other ten bones.
        EXPECT_EQ(bone.gameObject().CompareTag("Head"), path == "pelvis/chest/head");
        if (path == "pelvis/chest/head")
            EXPECT_NE(bone.gameObject().GetComponent<engine::SphereCollider>(), nullptr);
        else
            EXPECT_NE(bone.gameObject().GetComponent<engine::CapsuleCollider>(), nullptr);
        // Every bone but the pelvis hangs on its parent bone.
        auto* joint = bone.gameObject().GetComponent<engine::CharacterJoint>();
        if (path == "pelvis") {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr);
        ++joints;
        // The joint must be tied to the body of the direct parent in the hierarchy, otherwise the
        // ragdoll would be linked differently from the skeleton that poses it.
        EXPECT_EQ(joint->connectedBody(), bone.parent()->gameObject().GetComponent<engine::Rigidbody>());
        EXPECT_LE(joint->lowTwistLimit(), joint->highTwistLimit());
    }
    EXPECT_EQ(joints, 10);
    // The body parts wear the material, and the outline draws exactly them.
    EXPECT_EQ(c.rend.size(), 11u);
    for (const auto& part : c.rend) EXPECT_EQ(part->gameObject().layer(), game::GameLayer::Target());
}

TEST_F(HuntWorldCharacter, StandsAboutOnePointEightMetresOnItsOrigin) {
    engine::GameObject& holder = engine.CreateGameObject("Spot");
    // No coordinate of the spot is zero, so a character left at the world origin instead of its
    // parent's cannot pass.
    holder.transform().set_position({3.0f, 2.0f, -4.0f});
    game::Character& c = Hider(&holder.transform());
    EXPECT_EQ(c.transform().parent(), &holder.transform());
    EXPECT_EQ(c.transform().position(), Vector3(3.0f, 2.0f, -4.0f));
    const game::HiderBody body;
    EXPECT_NEAR(body.TotalHeight(), 1.8f, 0.05f);
    // TopOf gives a world height, so the spot's own height of 2 is taken off before comparing with
    // the body's.
    EXPECT_NEAR(TopOf(c.gameObject()) - 2.0f, body.TotalHeight(), 0.01f);
    // Feet on the ground: the lowest point of the shins is at the origin.
    const engine::Transform& shin = Bone(c, "pelvis/upperLeg.L/lowerLeg.L");
    // The shin's transform sits at the knee. The sole lies one shin length plus the radius of the
    // rounded end below it, which has to come out at the spot's height of 2.
    EXPECT_NEAR(shin.position().y - body.lowerLeg.length - body.lowerLeg.radius, 2.0f, 1e-4f);
    // Left is -X, the figure faces +Z.
    EXPECT_LT(Bone(c, "pelvis/chest/upperArm.L").position().x, 3.0f);
    EXPECT_GT(Bone(c, "pelvis/chest/upperArm.R").position().x, 3.0f);
}

TEST_F(HuntWorldCharacter, SetPoseShowsAtOnceAndResetsBonesThePoseLeavesOut) {
    game::Character& c = Hider();
    // The two poses share no bone. Whatever the crouch turned must therefore be put back by the
    // wave's SetPose itself, as the wave names neither the thigh nor the chest.
    const auto crouch = MakePose("Crouch", {{"pelvis/upperLeg.L", {-90, 0, 0}}, {"pelvis/chest", {30, 0, 0}}});
    const auto wave = MakePose("Wave", {{"pelvis/chest/upperArm.R", {0, 0, 150}}});
    engine::Transform& thigh = Bone(c, "pelvis/upperLeg.L");
    engine::Transform& arm = Bone(c, "pelvis/chest/upperArm.R");

    c.SetPose(crouch);
    // No frame stepped: the pose is on the body already.
    EXPECT_EQ(c.PoseConfig(), crouch);
    EXPECT_EQ(thigh.localRotation(), engine::Quaternion::Euler(-90, 0, 0));
    EXPECT_EQ(Bone(c, "pelvis/chest").localRotation(), engine::Quaternion::Euler(30, 0, 0));

    c.SetPose(wave);
    EXPECT_EQ(c.PoseConfig(), wave);
    EXPECT_EQ(arm.localRotation(), engine::Quaternion::Euler(0, 0, 150));
    // The crouch does not linger in the bones the wave leaves alone.
    EXPECT_EQ(thigh.localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(Bone(c, "pelvis/chest").localRotation(), engine::Quaternion::identity());

    // The pose survives frames (nothing plays over it) and a null pose changes nothing.
    StepSeconds(0.5f);
    c.SetPose(nullptr);
    EXPECT_EQ(c.PoseConfig(), wave);
    EXPECT_EQ(arm.localRotation(), engine::Quaternion::Euler(0, 0, 150));
}

// The lowest point of the body's colliders, in world space.
float Lowest(game::Character& c) {
    // Starts far above any body, so the first collider measured replaces it.
    float lowest = 1e9f;
    for (engine::Collider* col : c.gameObject().GetComponentsInChildren<engine::Collider>()) {
        const engine::Transform& t = col->transform();
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(col)) {
            lowest = std::min(lowest, t.TransformPoint(sphere->center()).y - sphere->radius());
        } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(col)) {
            Vector3 axis;
            // A capsule is lowest at one of its two end caps. The centre of a cap lies half the
            // height minus the radius along the capsule's axis: height 1.0 and radius 0.1 put it
            // 0.4 from the middle. Both ends are taken to world space, as a turned bone can have
            // either one lower, and the radius is then subtracted.
            axis[capsule->direction()] = capsule->height() * 0.5f - capsule->radius();
            lowest = std::min({lowest, t.TransformPoint(capsule->center() + axis).y - capsule->radius(),
                               t.TransformPoint(capsule->center() - axis).y - capsule->radius()});
        }
    }
    return lowest;
}

TEST_F(HuntWorldCharacter, PosedBodiesRestOnTheirOriginAndStayThereWhenKilled) {
    const game::HiderBody body;
    struct Case {
        const char* name;
        worldtest::EulerByBone bones;
        bool keepOnGround;
        float pelvisBelowHip;  // at least this much lower than standing
    };
    // The same lying pose appears twice, with keepOnGround on and off, so the difference in pelvis
    // height can come only from that flag.
    const Case cases[] = {
        {"stand", {}, true, 0.0f},
        {"lie flat", {{"pelvis", {-90, 0, 0}}}, true, 0.6f},
        {"sit",
         {{"pelvis/upperLeg.L", {-90, 0, 0}},
          {"pelvis/upperLeg.L/lowerLeg.L", {90, 0, 0}},
          {"pelvis/upperLeg.R", {-90, 0, 0}},
          {"pelvis/upperLeg.R/lowerLeg.R", {90, 0, 0}}},
         true,
         0.3f},
        {"lie flat, left floating", {{"pelvis", {-90, 0, 0}}}, false, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The character stands on a parent at height 4, so resting on its own origin cannot be
        // confused with resting at world height zero.
        engine::GameObject& roof = engine.CreateGameObject("Roof");
        roof.transform().set_position({0.0f, 4.0f, 0.0f});
        game::Character& c = Hider(&roof.transform());
        c.keepOnGround = k.keepOnGround;
        c.SetPose(MakePose(k.name, k.bones));
        const float pelvis = Bone(c, "pelvis").position().y - 4.0f;
        if (k.keepOnGround) {
            EXPECT_NEAR(Lowest(c), 4.0f, 1e-4f);
            // The pelvis has to come down by at least the case's amount. Sitting must lower it 0.3
            // below the standing hip height and lying flat 0.6; for standing the bound is the hip
            // height itself.
            EXPECT_LE(pelvis, body.HipHeight() - k.pelvisBelowHip + 1e-4f);
        } else {
            // Without the ground correction a pose only turns bones, so the pelvis stays at
            // standing hip height even when the body lies flat.
            EXPECT_NEAR(pelvis, body.HipHeight(), 1e-4f);
        }
        // A second pose starts again from the rest pose, not from the shifted body.
        c.SetPose(MakePose(k.name, k.bones));
        // If the shift were added to an already lowered body, the second call would move the
        // pelvis again, so an unchanged height shows that it does not build up.
        EXPECT_NEAR(Bone(c, "pelvis").position().y - 4.0f, pelvis, 1e-4f);
        // The ragdoll starts from the pose as shown, without a jump.
        const Vector3 before = Bone(c, "pelvis/chest/head").position();
        c.ragdollController->EnableRagdoll();
        // Compared exactly and before any step, so gravity has had no time to act and any
        // difference would come from EnableRagdoll itself.
        EXPECT_EQ(Bone(c, "pelvis/chest/head").position(), before);
        engine.Destroy(roof);
    }
}

TEST_F(HuntWorldCharacter, SetMaterialDressesEveryBodyPart) {
    game::Character& c = Hider();
    const auto grass = MakeColour("Grass", {0.2f, 0.7f, 0.2f});
    c.SetMaterial(grass);
    EXPECT_EQ(c.MaterialConfig(), grass);
    for (const auto& part : c.rend) EXPECT_EQ(part->sharedMaterial(), grass->mat);
    c.SetMaterial(nullptr);
    // A null material is ignored, so the last one given stays current, just as with a null pose.
    EXPECT_EQ(c.MaterialConfig(), grass);
}

TEST_F(HuntWorldCharacter, SetInitPoseAndMaterialOnlyForThePlayersCharacter) {
    const auto terrified = MakePose("Terrified", {{"pelvis/chest/upperArm.L", {-150, 0, 0}}});
    const auto standard = MakePose("Default", {{"pelvis/chest/upperArm.L", {0, 0, -8}}});
    const auto skin = MakeColour("Skin", {0.9f, 0.8f, 0.7f});
    // The poses and the skin are placed in the configuration before any character asks for them,
    // as SetInitPoseAndMaterial is expected to hand back these very objects.
    cfg->gameCfg.terrifyPose = terrified;
    cfg->gameCfg.defaultPose = standard;
    cfg->gameCfg.defaultMat = skin;
    game::GameManager& gm = engine.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    gm.set_enabled(false);  // no start-up sequence: only the record is wanted

    struct Case {
        bool canBePlayer;
        bool showHideTut;
        std::shared_ptr<const game::CharacterPoseConfig> pose;
        std::shared_ptr<const game::CharacterMaterialConfig> mat;
    };
    // For the player's character the tutorial flag picks the pose, terrified while it is due and
    // the default one afterwards, with the same skin both times. For the others the flag must make
    // no difference, and neither a pose nor a material is recorded.
    const Case cases[] = {
        {true, true, terrified, skin},
        {true, false, standard, skin},
        {false, true, nullptr, nullptr},
        {false, false, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("canBePlayer ") + (k.canBePlayer ? "on" : "off") + ", tutorial " +
                     (k.showHideTut ? "due" : "seen"));
        game::Character& c = Hider();
        c.canBePlayer = k.canBePlayer;
        gm.data.user.showHideTut = k.showHideTut;
        // Remembered before the call, because a character that cannot be the player must keep the
        // look it was made with, not merely report no configuration.
        const auto before = c.rend.front()->sharedMaterial();
        const engine::Quaternion armBefore = Bone(c, "pelvis/chest/upperArm.L").localRotation();
        c.SetInitPoseAndMaterial();
        EXPECT_EQ(c.PoseConfig(), k.pose);
        EXPECT_EQ(c.MaterialConfig(), k.mat);
        if (k.canBePlayer) {
            EXPECT_EQ(c.rend.front()->sharedMaterial(), skin->mat);
        } else {
            EXPECT_EQ(c.rend.front()->sharedMaterial(), before);
            EXPECT_EQ(Bone(c, "pelvis/chest/upperArm.L").localRotation(), armBefore);
        }
    }
}

TEST_F(HuntWorldCharacter, SuspicionFollowsHowWellPoseAndColourFit) {
    const auto fitPose = MakePose("LieFlat", {{"pelvis", {-90, 0, 0}}});
    const auto otherPose = MakePose("TPose", {{"pelvis/chest/upperArm.L", {0, 0, -90}}});
    const auto fitMat = MakeColour("Grass", {0.2f, 0.7f, 0.2f});
    const auto otherMat = MakeColour("Pink", {1.0f, 0.5f, 0.7f});
    struct Case {
        const char* name;
        bool canBePlayer;
        std::shared_ptr<const game::CharacterPoseConfig> pose;
        std::shared_ptr<const game::CharacterMaterialConfig> mat;
        float p;
    };
    // With pose and colour both set on the player's character, each one that does not fit adds
    // 0.5: none gives 0, one gives 0.5, two give 1. If either was never set, or the character is
    // not the player's, the answer is a flat 0.75, even when both would fit.
    const Case cases[] = {
        {"both fit", true, fitPose, fitMat, 0.0f},           {"pose fits", true, fitPose, otherMat, 0.5f},
        {"colour fits", true, otherPose, fitMat, 0.5f},      {"nothing fits", true, otherPose, otherMat, 1.0f},
        {"pose never set", true, nullptr, fitMat, 0.75f},    {"colour never set", true, fitPose, nullptr, 0.75f},
        {"not the player's", false, fitPose, fitMat, 0.75f}, {"bare", false, nullptr, nullptr, 0.75f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        game::Character& c = Hider();
        c.canBePlayer = k.canBePlayer;
        // The full lists hold everything on offer and the fit lists the part that suits the spot,
        // so otherPose and otherMat are valid choices that do not fit.
        c.poseConfigs = {fitPose, otherPose};
        c.fitPoseConfigs = {fitPose};
        c.materialConfigs = {fitMat, otherMat};
        c.fitMaterialConfigs = {fitMat};
        // Passing null here leaves a new character without a pose, which is how the cases for a
        // pose or colour never set come about.
        c.SetPose(k.pose);
        c.SetMaterial(k.mat);
        EXPECT_FLOAT_EQ(c.SusProbability(), k.p);
        int sus = 0;
        constexpr int kRolls = 2000;
        for (int i = 0; i < kRolls; ++i) sus += c.IsSus() ? 1 : 0;
        const float share = static_cast<float>(sus) / kRolls;
        // A probability of zero must never roll true, so it is checked exactly. The others are
        // random: at 0.5 the share over 2000 rolls has a standard deviation of about 0.011, so a
        // margin of 0.05 is more than four of them and chance failures are rare.
        if (k.p == 0.0f)
            EXPECT_EQ(sus, 0);
        else
            EXPECT_NEAR(share, k.p, 0.05f);
    }
}

TEST_F(HuntWorldCharacter, HighlightScalesTheAuthoredRingOnceNotOnEveryReveal) {
    game::Character& c = Hider();
    engine::Outline& outline = *c.targetHighlightEffect;
    outline.set_targetRingEndScale(1.2f);
    c.transform().set_localScale({1.5f, 1.5f, 1.5f});

    // The ring's end scale becomes the authored 1.2 times the character's scale of 1.5, which is
    // 1.8. Multiplying the current value instead would give 2.7 on the second call.
    c.SetHighlight(true);
    EXPECT_TRUE(outline.highlighted());
    EXPECT_FLOAT_EQ(outline.targetRingEndScale(), 1.8f);
    c.SetHighlight(true);
    EXPECT_FLOAT_EQ(outline.targetRingEndScale(), 1.8f);
    // Off leaves the ring's scale alone.
    c.SetHighlight(false);
    EXPECT_FALSE(outline.highlighted());
    EXPECT_FLOAT_EQ(outline.targetRingEndScale(), 1.8f);
    // Rescaled later: still from the authored 1.2.
    c.transform().set_localScale({0.5f, 0.5f, 0.5f});
    c.SetHighlight(true);
    // 1.2 times 0.5 is 0.6. Working from the 1.8 left by the earlier reveals would give 0.9.
    EXPECT_FLOAT_EQ(outline.targetRingEndScale(), 0.6f);
    Step(30);
    EXPECT_TRUE(outline.targetRingVisible());
    for (const auto& part : c.rend) EXPECT_TRUE(part->outline());
}

TEST_F(HuntWorldCharacter, RagdollHoldsItsPoseUntilEnabledThenFallsInOnePiece) {
    Ground();
    game::Character& c = Hider();
    c.SetPose(MakePose("Wave", {{"pelvis/chest/upperArm.R", {0, 0, 150}}}));
    engine::Transform& head = Bone(c, "pelvis/chest/head");
    const float standing = head.position().y;
    StepSeconds(1.0f);
    // A second passes with nothing holding the body up, yet the head stays level, because the
    // bodies are kinematic until the ragdoll is enabled.
    EXPECT_FLOAT_EQ(head.position().y, standing);

    // Holds the distance from each joint's bone to the bone it hangs on, in the same order as
    // joints, taken before the fall so the two can be compared by index afterwards.
    std::vector<float> lengths;
    std::vector<engine::CharacterJoint*> joints = c.gameObject().GetComponentsInChildren<engine::CharacterJoint>();
    for (engine::CharacterJoint* j : joints)
        lengths.push_back(Vector3::Distance(j->transform().position(), j->connectedBody()->transform().position()));

    c.ragdollController->EnableRagdoll();
    // The clip player has to be off from here on, or it could write bone rotations while physics
    // is moving the same bones.
    EXPECT_FALSE(c.soloAnimation->enabled());
    for (const auto& body : c.ragdollController->rigidbodies) EXPECT_FALSE(body->isKinematic());
    // The pose stays on the body as it starts to fall.
    EXPECT_EQ(Bone(c, "pelvis/chest/upperArm.R").localRotation(), engine::Quaternion::Euler(0, 0, 150));
    StepSeconds(3.0f);
    // Three seconds are enough for the body to go down. A head below 0.6 on a figure about 1.8
    // tall means it has collapsed and is no longer standing.
    EXPECT_LT(head.position().y, 0.6f);
    for (const auto& body : c.ragdollController->rigidbodies) {
        SCOPED_TRACE(body->gameObject().name());
        EXPECT_GT(body->transform().position().y, -0.05f);  // on the ground, not through it
    }
    for (std::size_t i = 0; i < joints.size(); ++i) {
        SCOPED_TRACE(joints[i]->gameObject().name());
        const float now =
            Vector3::Distance(joints[i]->transform().position(), joints[i]->connectedBody()->transform().position());
        // The solver may leave the joints slightly stretched, so 3 cm of drift is allowed; more
        // would mean the body is coming apart.
        EXPECT_NEAR(now, lengths[i], 0.03f);
    }
}

TEST_F(HuntWorldCharacter, RagdollAddForceIsAnImpulseOnEveryBone) {
    game::Character& c = Hider();
    c.ragdollController->EnableRagdoll();
    c.ragdollController->AddForce({0.0f, 0.0f, 6.0f});
    for (const auto& body : c.ragdollController->rigidbodies) {
        SCOPED_TRACE(body->gameObject().name());
        // An impulse changes velocity by its size divided by the mass, so a bone of mass 2 would
        // gain 3 along z. It is read without a step, before gravity, damping or the joints can
        // alter it.
        EXPECT_NEAR(body->velocity().z, 6.0f / body->mass(), 1e-3f);
    }
    // Reset finds exactly the bodies of the tree.
    c.ragdollController->rigidbodies.clear();
    // The list is emptied first, so the eleven bodies can only come from a new search and not from
    // what was there before.
    c.ragdollController->Reset();
    EXPECT_EQ(c.ragdollController->rigidbodies.size(), 11u);
}

}  // namespace

namespace {

// The colour-blind-safe choice turns the yellow outline blue and the red ring orange at once.
TEST_F(HuntWorldCharacter, OutlineAndRingTakeTheColourSafeColoursTheMomentTheyAreChosen) {
    game::GameManager& gm = engine.CreateGameObject("GameManager").AddComponent<game::GameManager>();
    gm.set_enabled(false);  // no start-up sequence: only the choices are wanted
    game::Character& c = Hider();
    Step();
    const engine::Outline& outline = *c.targetHighlightEffect;
    // One setting of the choice with the outline and ring colours it must lead to.
    struct Case {
        bool safe;
        engine::Color outline, ring;
    };
    const Case cases[] = {
        {true, {0.2f, 0.6f, 1.0f}, {1.0f, 0.55f, 0.0f}},
        {false, {1.0f, 0.85f, 0.1f}, {1.0f, 0.2f, 0.15f}},
    };
    // The ordinary colours have to be there before anything is chosen. The table then starts with
    // the safe set and ends with the ordinary one, so switching on and switching back are both
    // exercised.
    EXPECT_EQ(outline.outlineColor(), cases[1].outline);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.safe);
        gm.controls.colourSafe = k.safe;
        // Setting the flag only changes the record; the event tells existing outlines to read it
        // again. The colours are checked straight after the dispatch with no step, so the change
        // may not wait for a frame.
        hub->OnUpdateSetting.Dispatch();
        EXPECT_EQ(outline.outlineColor(), k.outline);
        EXPECT_EQ(outline.targetRingColor(), k.ring);
    }
    // A character made while the choice is on starts in its colours.
    gm.controls.colourSafe = true;
    // No event is sent after the flag is set, so the new character has to read the choice for
    // itself while it is being made.
    EXPECT_EQ(Hider().targetHighlightEffect->targetRingColor(), cases[0].ring);
}

}  // namespace
