/*
 * Checks the description of a hider's body from file to figure. JSON goes through ContentReader
 * into HiderBody::Read, where omitted fields keep their defaults and bad ones are reported by
 * name; CharacterTemplate::Build then turns the result into bones, joints and drawn pieces. The
 * later tests measure that built character, up to sampling points along its arms to see that no
 * gap opens when it is posed. Tests that read the shipped file depend on HIDEHUNT_SOURCE_DIR
 * pointing at the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/HiderBody.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "tests/game/hunt/WorldTestSupport.h"

namespace {

using game::HiderBody;

// Reads the text in collecting mode, so that a bad value is noted and reading goes on, and drops
// the body itself. The list is returned by value, as the reader that gathered it ends here. The
// path given to Parse only labels the source, and the expected messages begin with it.
std::vector<std::string> Problems(const std::string& json) {
    engine::ContentReader reader({}, engine::ContentReader::Mode::Collect);
    HiderBody::Read(reader.Parse(json, "content/game/hider.json"));
    return reader.errors();
}

TEST(HuntWorldHiderBody, TheShippedFileReadsCleanAndMakesAPersonOfAboutOnePointEightMetres) {
    engine::ContentReader reader(std::filesystem::path(HIDEHUNT_SOURCE_DIR), engine::ContentReader::Mode::Collect);
    const HiderBody body = HiderBody::Read(reader.Load("content/game/hider.json"));
    // The streamed part is evaluated only if the check fails, which means only when there is a
    // first error to show, so front() is never called on an empty list.
    EXPECT_TRUE(reader.errors().empty()) << reader.errors().front();
    EXPECT_NEAR(body.TotalHeight(), 1.8f, 0.05f);
    // Legs about half the height, like a person.
    EXPECT_NEAR(body.HipHeight() / body.TotalHeight(), 0.52f, 0.04f);
}

TEST(HuntWorldHiderBody, MissingFieldsKeepTheirDefaultsAndGivenOnesAreTaken) {
    engine::ContentReader reader({}, engine::ContentReader::Mode::StopAtFirst);
    // The nested objects are partial on purpose: giving only upperLeg.length must leave
    // upperLeg.radius at its default and not reset the whole limb.
    const HiderBody body = HiderBody::Read(reader.Parse(
        R"({"headRadius": 0.15, "upperLeg": {"length": 0.5}, "lowerLegJoint": {"highTwist": 120},
            "bloodColor": [0.5, 0, 0, 0.8], "bloodCount": 10})",
        "hider.json"));
    const HiderBody defaults;
    EXPECT_FLOAT_EQ(body.headRadius, 0.15f);
    EXPECT_FLOAT_EQ(body.upperLeg.length, 0.5f);
    EXPECT_FLOAT_EQ(body.upperLeg.radius, defaults.upperLeg.radius);
    EXPECT_FLOAT_EQ(body.lowerLegJoint.highTwist, 120.0f);
    EXPECT_FLOAT_EQ(body.lowerLegJoint.lowTwist, defaults.lowerLegJoint.lowTwist);
    EXPECT_FLOAT_EQ(body.bloodColor.a, 0.8f);
    EXPECT_EQ(body.bloodCount, 10);
    EXPECT_FLOAT_EQ(body.chestLength, defaults.chestLength);
}

TEST(HuntWorldHiderBody, BrokenValuesAreReportedWithTheirField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each entry breaks one rule, because the loop demands exactly one problem. The misspelt
    // "lenght" and "chestMas" belong to the test: an unknown key is reported, not ignored. In the
    // upperArm case a radius of 0.08 makes the limb 0.16 across, more than its length of 0.1.
    const Case cases[] = {
        {R"({"headRadius": 0})",
         "content/game/hider.json: headRadius: expected a number above 0 and at most 0.5, got 0"},
        {R"({"upperArm": {"length": 0.1, "radius": 0.08}})",
         "content/game/hider.json: upperArm: radius 0.08 is too thick for length 0.1"},
        {R"({"upperArm": {"lenght": 0.3}})", "content/game/hider.json: upperArm.lenght"},
        {R"({"headJoint": {"lowTwist": 30, "highTwist": -30}})",
         "content/game/hider.json: headJoint: lowTwist 30 is above highTwist -30"},
        {R"({"headJoint": {"swing1": 95}})",
         "content/game/hider.json: headJoint.swing1: expected a number from 0 to 90"},
        {R"({"bodyColor": [1, 0.5]})", "content/game/hider.json: bodyColor: expected 3 or 4 numbers, got 2"},
        {R"({"deadColor": [1, 2, 0]})", "content/game/hider.json: deadColor[1]: expected a number from 0 to 1, got 2"},
        {R"({"bloodLifetime": 2.5})", "content/game/hider.json: bloodLifetime: expected a number from 0.05 to 1.5"},
        {R"({"bloodCount": 0})", "content/game/hider.json: bloodCount: expected a whole number from 1 to 500"},
        {R"({"chestMas": 16})", "content/game/hider.json: chestMas"},
        {R"([1, 2])", "content/game/hider.json: expected an object"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        const std::vector<std::string> problems = Problems(k.json);
        // The message is built only on failure, but that includes an empty list, where back() must
        // not be called; hence the check.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back());
        // Looks for the expected text anywhere in the problem, so the table can leave out the end
        // of a longer message.
        EXPECT_NE(problems.front().find(k.message), std::string::npos) << problems.front();
    }
}

// Uses values set by hand instead of a file, so that the numbers found on the built character can
// only have come from the body passed in.
TEST(HuntWorldHiderBody, TheTemplateIsBuiltToTheBodyItIsGiven) {
    engine::Engine engine;
    HiderBody tall;
    tall.upperLeg.length = 0.6f;
    tall.lowerLeg.length = 0.55f;
    tall.upperLeg.mass = 9.0f;
    tall.upperArmJoint.lowTwist = -160.0f;
    tall.upperArmJoint.highTwist = 25.0f;
    game::Character& c = game::CharacterTemplate::Build(engine, nullptr, tall);
    engine::Transform& pelvis = *c.transform().Find("pelvis");
    EXPECT_NEAR(pelvis.position().y, tall.HipHeight(), 1e-5f);
    engine::GameObject& thigh = c.transform().Find("pelvis/upperLeg.L")->gameObject();
    EXPECT_FLOAT_EQ(thigh.GetComponent<engine::Rigidbody>()->mass(), 9.0f);
    EXPECT_FLOAT_EQ(thigh.GetComponent<engine::CapsuleCollider>()->height(), 0.6f);
    // The right arm's sideways raise is the left one's mirrored.
    auto* left = c.transform().Find("pelvis/chest/upperArm.L")->gameObject().GetComponent<engine::CharacterJoint>();
    auto* right = c.transform().Find("pelvis/chest/upperArm.R")->gameObject().GetComponent<engine::CharacterJoint>();
    EXPECT_FLOAT_EQ(left->lowTwistLimit(), -160.0f);
    EXPECT_FLOAT_EQ(left->highTwistLimit(), 25.0f);
    // Mirroring a twist range negates both limits and swaps them, so that low stays below high:
    // -160 to 25 on the left becomes -25 to 160 on the right.
    EXPECT_FLOAT_EQ(right->lowTwistLimit(), -25.0f);
    EXPECT_FLOAT_EQ(right->highTwistLimit(), 160.0f);
}

// Whether a point lies inside one of the drawn body pieces (capsule and sphere
// meshes, each 1 across in its own space, the capsule 2 tall).
bool InsideSomePiece(const game::Character& c, const engine::Vector3& point) {
    for (const auto& r : c.rend) {
        if (!r || !r->mesh()) continue;
        const engine::Vector3 p = r->transform().InverseTransformPoint(point);
        const bool capsule = r->mesh()->name() == "Capsule";
        const float y = capsule ? std::clamp(p.y, -0.5f, 0.5f) : 0.0f;
        if (engine::Vector3(p.x, p.y - y, p.z).magnitude() <= 0.5f) return true;
    }
    return false;
}

// Walking down each arm, from the middle of the chest at shoulder height through
// the shoulder and the elbow to the forearm's middle, along the bones' line and
// beside it, never leaves the drawn body: no gap opens at a joint.
TEST(HuntWorldHiderBody, ArmsStayJoinedAtShoulderAndElbowInEveryPose) {
    engine::ContentReader reader(std::filesystem::path(HIDEHUNT_SOURCE_DIR), engine::ContentReader::Mode::Collect);
    const HiderBody body = HiderBody::Read(reader.Load("content/game/hider.json"));
    struct PoseCase {
        const char* name;
        worldtest::EulerByBone bones;
    };
    // Left and right arms turn by opposite angles about z, since the two sides mirror each other,
    // while the elbows bend by the same angle about x.
    const PoseCase poses[] = {
        {"rest", {}},
        {"T-pose", {{"pelvis/chest/upperArm.L", {0, 0, -90}}, {"pelvis/chest/upperArm.R", {0, 0, 90}}}},
        {"elbows bent",
         {{"pelvis/chest/upperArm.L", {0, 0, -90}},
          {"pelvis/chest/upperArm.R", {0, 0, 90}},
          {"pelvis/chest/upperArm.L/lowerArm.L", {-100, 0, 0}},
          {"pelvis/chest/upperArm.R/lowerArm.R", {-100, 0, 0}}}},
        {"hands up", {{"pelvis/chest/upperArm.L", {0, 0, -170}}, {"pelvis/chest/upperArm.R", {0, 0, 170}}}},
    };
    for (const PoseCase& pose : poses) {
        engine::Engine engine;
        game::Character& c = game::CharacterTemplate::Build(engine, nullptr, body);
        // No step follows the posing, so physics cannot pull the bones away from the angles under
        // test.
        c.SetPose(worldtest::MakePose(pose.name, pose.bones));
        for (const char* side : {"L", "R"}) {
            const std::string arm = std::string("pelvis/chest/upperArm.") + side;
            const engine::Transform& chest = *c.transform().Find("pelvis/chest");
            const engine::Transform& shoulder = *c.transform().Find(arm);
            const engine::Transform& elbow = *c.transform().Find(arm + "/lowerArm." + side);
            // Despite its name this is the middle of the forearm, half its length down from the
            // elbow.
            const engine::Vector3 hand = elbow.TransformPoint({0.0f, -body.lowerArm.length * 0.5f, 0.0f});
            // A point on the chest's centre line, lowered from its top to shoulder height, so the
            // first stretch crosses from the trunk into the arm.
            const engine::Vector3 core = chest.TransformPoint({0.0f, body.chestLength - body.shoulderDrop, 0.0f});
            const std::vector<engine::Vector3> path = {core, shoulder.position(), elbow.position(), hand};
            // Four points give three stretches. Each is sampled at 21 places with both ends
            // included, so the shoulder and elbow are tested as the end of one stretch and the
            // start of the next.
            for (std::size_t leg = 0; leg + 1 < path.size(); ++leg)
                for (int i = 0; i <= 20; ++i) {
                    const engine::Vector3 at = engine::Vector3::Lerp(path[leg], path[leg + 1], i / 20.0f);
                    // Beside the line too, by 0.4 of the forearm's radius, where a pinch would show.
                    const float off = 0.4f * body.lowerArm.radius;
                    // The offsets follow the chest's axes, not the arm's: forward and back, up and
                    // down, plus the line itself. For an arm held out sideways all four shifted
                    // points lie beside the bone; for a hanging or raised arm the up and down ones
                    // mostly slide along it.
                    for (const engine::Vector3& d : {engine::Vector3::zero(), chest.forward() * off,
                                                     chest.forward() * -off, chest.up() * off, chest.up() * -off})
                        EXPECT_TRUE(InsideSomePiece(c, at + d))
                            << pose.name << ", arm " << side << ", stretch " << leg << " at " << i << "/20";
                }
        }
    }
}

}  // namespace
