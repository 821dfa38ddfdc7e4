// One target of the range on its own: its reward, how it stands or slides on its
// rail, the freeze while a finishing bullet flies, its fall, and what a shot at
// it meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "game/bonus/RangeTargetTemplate.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/core/GameLayer.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/Gun.h"
#include "game/hunt/Target.h"
#include "tests/game/hunt/WorldTestSupport.h"

namespace {

using engine::Vector3;
using game::BonusMapData;
using game::RangeTargetTemplate;
using game::ShootingRangeTarget;

// One run from end to end at speed 1 takes this many seconds. A target at speed r needs kTravel /
// r, so 2 s at 0.5.
constexpr float kTravel = 1.0f;
constexpr float kFallTime = 0.45f;
// The rail ends are offsets from the spot's position and differ only in x. A carriage at x between
// -2 and 2 with y and z at 0 is therefore on the rail, wherever the spot stands.
const Vector3 kRailMin{-2.0f, 0.0f, 0.0f};
const Vector3 kRailMax{2.0f, 0.0f, 0.0f};

// The formula is base * (1 + r / 2): base 15 at r 1.2 gives 15 * 1.6 = 24.
TEST(ShootingRangeReward, IsTheBaseTimesHalfTheSpeedPlusOneRoundedHalfToEven) {
    struct Case {
        int base;
        float r;
        int reward;
    };
    // The ties do the real work here. Rounding half up would turn 4.5, 12.5 and 10.5 into 5, 13
    // and 11, while cutting off the fraction would turn 7.5, 17.5 and 1.5 into 7, 17 and 1.
    const Case cases[] = {
        {10, 1.0f, 15},                  // two such targets make a level of 30
        {5, 1.0f, 8},                    // 7.5: up to the even 8
        {3, 1.0f, 4},                    // 4.5: down to the even 4
        {10, 0.5f, 12},                  // 12.5 -> 12
        {10, 1.5f, 18},                  // 17.5 -> 18
        {7, 1.0f, 10},                   // 10.5 -> 10
        {1, 1.0f, 2},                    // 1.5 -> 2
        {20, 0.5f, 25}, {15, 1.2f, 24},  // 24.0
        {15, 1.1f, 23},                  // 23.25
        {0, 1.3f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShootingRangeTarget::RewardFor(c.base, c.r), c.reward) << c.base << " at r " << c.r;
}

// The factors come from the two speed limits: 1 + 0.5 / 2 = 1.25 and 1 + 1.5 / 2 = 1.75. Floor and
// ceil widen the bounds to whole rewards, so base 333 may pay from 416 to 583.
TEST(ShootingRangeReward, LiesBetweenOneAndAQuarterAndOneAndThreeQuartersOfTheBaseAndGrowsWithTheSpeed) {
    for (const int base : {1, 4, 10, 15, 20, 333}) {
        // Starts afresh for each base, because rewards are compared only within one base. Equal
        // neighbours pass: with base 1 the whole sweep yields just 1 and 2.
        int previous = 0;
        constexpr float kSpan = ShootingRangeTarget::kMaxSpeed - ShootingRangeTarget::kMinSpeed;
        for (int i = 0; i <= 100; ++i) {
            const float r = ShootingRangeTarget::kMinSpeed + kSpan * static_cast<float>(i) / 100.0f;
            const int reward = ShootingRangeTarget::RewardFor(base, r);
            EXPECT_GE(reward, static_cast<int>(std::floor(1.25 * base))) << base << " at r " << r;
            EXPECT_LE(reward, static_cast<int>(std::ceil(1.75 * base))) << base << " at r " << r;
            EXPECT_GE(reward, previous) << base << " at r " << r;
            previous = reward;
        }
    }
}

// Builds real targets through the template in a stepped world. The engine, the event hub and the
// stepping come from the base class. Targets made in a loop stay in the world until the test ends,
// so later cases run beside earlier ones.
class ShootingRangeTargetTest : public worldtest::WorldTest {
protected:
    // The layers are registered before a test builds its first target, since the tests compare
    // colliders' layers with GameLayer::Target(). The five paints each get a material of their
    // own.
    ShootingRangeTargetTest() {
        game::GameLayer::Register(engine);
        for (auto* paint : {&paints.main, &paints.second, &paints.centre, &paints.rail, &paints.dark})
            *paint = std::make_shared<engine::Material>(engine::Color(0.5f, 0.5f, 0.5f), "Paint");
    }

    // With base reward 10, speed 1 pays 15. The default place, 12 units along +Z, also keeps world
    // and local coordinates apart, so mixing them up would show.
    static BonusMapData::TargetSpot Spot(BonusMapData::TargetKind kind = BonusMapData::TargetKind::Bullseye,
                                         Vector3 position = {0.0f, 0.0f, 12.0f}) {
        BonusMapData::TargetSpot spot;
        spot.name = "Board";
        spot.kind = kind;
        spot.position = position;
        spot.size = 1.0f;
        spot.min = kRailMin;
        spot.max = kRailMax;
        spot.travelTime = kTravel;
        spot.baseRewardValue = 10;
        return spot;
    }

    // The target returned has not had its first frame yet. Step once before calling Setup, or the
    // draw made on that frame would replace the values the test sets.
    ShootingRangeTarget& Make(const BonusMapData::TargetSpot& spot) {
        return RangeTargetTemplate::Build(engine, *holder, spot, paints, kFallTime, game::Prefab());
    }

    // The carriage's place along the rail, in the target's own space.
    static Vector3 Carriage(const ShootingRangeTarget& t) { return t.targetTrans->localPosition(); }
    // A freeze shows here as speed 0, with the clip's time standing still.
    static engine::ClipPlayer& Player(const ShootingRangeTarget& t) { return *t.soloAnimation; }
    // The pivot sits below the carriage. Sliding changes the carriage's local position and falling
    // tilts the body, so the freeze test can check the two apart.
    static engine::Transform& Pivot(const ShootingRangeTarget& t) {
        return *t.targetTrans->Find(RangeTargetTemplate::kPivotName);
    }

    RangeTargetTemplate::Paints paints;
    // Uses the inherited engine, which is already built when this initializer runs.
    engine::Transform* holder = &engine.CreateGameObject("Targets").transform();
};

// The third argument of Setup is the share of the rail counted from its min end: 0.25 puts the
// carriage at local x -2 + 4 * 0.25 = -1.
TEST_F(ShootingRangeTargetTest, AStandingTargetIsPlacedOnItsRailAndStaysPut) {
    for (const float u : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(u);
        ShootingRangeTarget& t = Make(Spot());
        Step();  // its own first-frame draw, overridden below
        t.Setup(false, 1.2f, u);
        const Vector3 expected = t.min->position() + (t.max->position() - t.min->position()) * u;
        EXPECT_LT((t.targetTrans->position() - expected).magnitude(), 1e-4f);
        EXPECT_FALSE(t.IsMoving());
        EXPECT_EQ(Player(t).clip(), t.idle);
        // The idle clip plays at 1 although the target was given 1.2. The speed factor still
        // counts for the reward, which is 10 * 1.6 = 16.
        EXPECT_FLOAT_EQ(Player(t).speed(), 1.0f);
        EXPECT_EQ(t.target->rewardValue, ShootingRangeTarget::RewardFor(10, 1.2f));
        StepSeconds(1.5f);
        EXPECT_LT((t.targetTrans->position() - expected).magnitude(), 1e-4f);
    }
}

// The speed factor becomes the playback speed of the moving clip, so one clip serves every speed:
// a run takes 2 s at 0.5 and about 0.67 s at 1.5.
TEST_F(ShootingRangeTargetTest, AMovingTargetRunsEndToEndAndBackAtItsSpeed) {
    for (const float r : {0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(r);
        ShootingRangeTarget& t = Make(Spot());
        Step();
        t.Setup(true, r, 0.0f);
        EXPECT_TRUE(t.IsMoving());
        EXPECT_EQ(Player(t).clip(), t.moving);
        EXPECT_FLOAT_EQ(Player(t).speed(), r);
        EXPECT_EQ(t.target->rewardValue, ShootingRangeTarget::RewardFor(10, r));
        // Both start far outside the rail, so the first sample replaces them.
        float lowest = 1e9f, highest = -1e9f;
        const float run = kTravel / r;
        // Enough frames for one run there and one back. Rounding up keeps the last part of a frame
        // from being dropped.
        const int frames = static_cast<int>(std::ceil(2.0f * run / panelstest::kDt));
        for (int i = 0; i < frames; ++i) {
            Step();
            const Vector3 at = Carriage(t);
            lowest = std::min(lowest, at.x);
            highest = std::max(highest, at.x);
            EXPECT_NEAR(at.y, 0.0f, 1e-4f);
            EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        }
        // The whole rail, never past its ends.
        EXPECT_NEAR(lowest, kRailMin.x, 0.15f);
        EXPECT_NEAR(highest, kRailMax.x, 0.15f);
        // The extremes may fall 0.15 short, since a turning point can lie between two frames, but
        // passing an end is allowed no more than rounding error.
        EXPECT_GE(lowest, kRailMin.x - 1e-4f);
        EXPECT_LE(highest, kRailMax.x + 1e-4f);
    }
}

TEST_F(ShootingRangeTargetTest, TheFirstFrameChoosesStandingOrMovingASpeedAndTheMatchingReward) {
    std::vector<ShootingRangeTarget*> targets;
    for (int i = 0; i < 40; ++i) {
        BonusMapData::TargetSpot spot = Spot();
        // Each target gets its own base, from 4 to 43, so a reward worked out from another
        // target's base would be noticed.
        spot.baseRewardValue = 4 + i;
        targets.push_back(&Make(spot));
    }
    Step();
    int moving = 0;
    for (ShootingRangeTarget* t : targets) {
        const float r = t->SpeedFactor();
        EXPECT_GE(r, ShootingRangeTarget::kMinSpeed);
        EXPECT_LE(r, ShootingRangeTarget::kMaxSpeed);
        // Holds for standing targets too: they draw a speed that only their reward shows.
        EXPECT_EQ(t->target->rewardValue, ShootingRangeTarget::RewardFor(t->baseRewardValue, r));
        if (t->IsMoving()) {
            ++moving;
            EXPECT_FLOAT_EQ(Player(*t).speed(), r);
        } else {
            EXPECT_FLOAT_EQ(Player(*t).speed(), 1.0f);
            const Vector3 at = Carriage(*t);
            EXPECT_GE(at.x, kRailMin.x - 1e-4f);
            EXPECT_LE(at.x, kRailMax.x + 1e-4f);
            EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        }
    }
    // Even odds: 40 targets all alike would be a one in half a trillion.
    EXPECT_GT(moving, 0);
    EXPECT_LT(moving, 40);
}

TEST_F(ShootingRangeTargetTest, ItFreezesWhileTheFinishingBulletFliesAndThenGoesOnAtItsOwnSpeed) {
    struct Case {
        const char* name;
        bool moving;
        float r;
        bool hit;
        float speed;  // what it goes on at
    };
    const Case cases[] = {
        {"standing", false, 1.4f, false, 1.0f},
        {"moving", true, 1.3f, false, 1.3f},
        {"falling", true, 0.7f, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootingRangeTarget& t = Make(Spot());
        Step();
        t.Setup(c.moving, c.r, 0.5f);
        StepSeconds(0.2f);
        if (c.hit) t.GetHit();
        // The freeze comes 0.1 s after the hit, well inside the 0.45 s fall, so the body is caught
        // halfway down.
        StepSeconds(0.1f);

        hub->OnLastShotStart.Dispatch();
        EXPECT_FLOAT_EQ(Player(t).speed(), 0.0f);
        EXPECT_FLOAT_EQ(t.CurrentSpeed(), c.speed);
        const Vector3 carriage = Carriage(t);
        const engine::Quaternion tilt = Pivot(t).localRotation();
        const float clipTime = Player(t).time();
        // Longer than the rest of the fall, so a body that kept falling would have reached the
        // ground by now.
        StepSeconds(1.0f);
        // Compared exactly, because at speed 0 even a tiny drift would mean that something is
        // still running.
        EXPECT_EQ(Carriage(t), carriage);
        EXPECT_EQ(Pivot(t).localRotation(), tilt);
        EXPECT_FLOAT_EQ(Player(t).time(), clipTime);

        hub->OnLastShotEnd.Dispatch();
        EXPECT_FLOAT_EQ(Player(t).speed(), c.speed);
        StepSeconds(0.2f);
        // Only the sliding target must have moved on. The standing one has nowhere to go, and the
        // one that was hit no longer slides.
        if (c.moving && !c.hit) {
            EXPECT_NE(Carriage(t), carriage);
        }
    }
}

// A shot start sent while the target is inactive is missed and not made up for later, so it comes
// back at 1.2. The second dispatch shows that it listens again once active.
TEST_F(ShootingRangeTargetTest, AnInactiveTargetDoesNotListenForTheFreeze) {
    ShootingRangeTarget& t = Make(Spot());
    Step();
    t.Setup(true, 1.2f, 0.0f);
    t.gameObject().SetActive(false);
    hub->OnLastShotStart.Dispatch();
    t.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Player(t).speed(), 1.2f);
    hub->OnLastShotStart.Dispatch();
    EXPECT_FLOAT_EQ(Player(t).speed(), 0.0f);
}

TEST_F(ShootingRangeTargetTest, AHitKnocksTheBodyBackPlaysTheRewardAndLeavesTheTargetLayer) {
    for (const bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "moving" : "standing");
        // Without this the second case would also count the first one's reward sound and find 2.
        Sounds().Clear();
        ShootingRangeTarget& t = Make(Spot());
        Step();
        t.Setup(moving, 1.5f, 0.3f);
        StepSeconds(0.3f);
        engine::Transform& centre =
            *t.targetTrans->Find(std::string(RangeTargetTemplate::kPivotName) + "/" + RangeTargetTemplate::kCentreName);
        // Kept in world space, as it serves both as the point of the hit and as the mark the fall
        // is measured from.
        const Vector3 centreBefore = centre.position();
        const Vector3 carriage = Carriage(t);

        // The way a shot reaches it: through the Target and its event.
        t.target->GetHit(centreBefore, Vector3::forward());
        EXPECT_TRUE(t.IsHit());
        EXPECT_EQ(Player(t).clip(), t.killed);
        EXPECT_FLOAT_EQ(Player(t).speed(), 1.0f);
        EXPECT_EQ(Sounds().CountPlays("Reward"), 1);
        // The extra 0.2 s lets the fall finish before the resting place is measured.
        StepSeconds(kFallTime + 0.2f);

        // It lies back, away from the hunter who looks along +Z, and slides no more.
        const Vector3 centreAfter = centre.position();
        EXPECT_GT(centreAfter.z, centreBefore.z + 0.5f);
        EXPECT_LT(centreAfter.y, centreBefore.y - 0.5f);
        EXPECT_LT((Carriage(t) - carriage).magnitude(), 1e-4f);
        for (engine::Collider* part : t.targetTrans->gameObject().GetComponentsInChildren<engine::Collider>(true))
            EXPECT_NE(part->gameObject().layer(), game::GameLayer::Target()) << part->gameObject().name();
    }
}

TEST_F(ShootingRangeTargetTest, AShotMeetsTheTargetAndItsCentreCountsAsAHeadShot) {
    const struct {
        const char* name;
        BonusMapData::TargetKind kind;
    } kinds[] = {{"bullseye", BonusMapData::TargetKind::Bullseye},
                 {"silhouette", BonusMapData::TargetKind::Silhouette}};
    // The two targets stand 20 units apart, far more than the 4 units of a rail, so a shot at the
    // second cannot meet the first, which is still there.
    float x = -30.0f;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        ShootingRangeTarget& t = Make(Spot(k.kind, {x, 0.0f, 12.0f}));
        x += 20.0f;
        Step();
        t.Setup(false, 1.0f, 0.5f);
        Step();
        engine::Transform& centre =
            *t.targetTrans->Find(std::string(RangeTargetTemplate::kPivotName) + "/" + RangeTargetTemplate::kCentreName);
        // The centre carries the same tag as a character's head, which is what marks a hit on it
        // as a head shot.
        EXPECT_TRUE(centre.gameObject().CompareTag(game::CharacterTemplate::kHeadTag));

        // Aimed from the hunter's side at the centre, and at the body well below it.
        struct Aim {
            const char* name;
            Vector3 point;
            bool head;
        };
        const Vector3 c = centre.position();
        const Aim aims[] = {{"centre", c, true}, {"body", c + Vector3(0.0f, -0.3f, 0.0f), false}};
        for (const Aim& a : aims) {
            SCOPED_TRACE(a.name);
            // The shot starts 10 units in front of the point and flies along +Z, so it meets the
            // face of the target.
            const Vector3 from = a.point + Vector3(0.0f, 0.0f, -10.0f);
            engine::RaycastHit hit;
            // Cast with the gun's own shot radius, so the test meets what a real shot would. It
            // has to be an ASSERT, since the hit is read right after.
            ASSERT_TRUE(engine::Physics::SphereCast(engine, engine::Ray(from, Vector3::forward()),
                                                    game::Gun::kShotRadius, hit));
            engine::GameObject* object = hit.gameObject();
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->layer(), game::GameLayer::Target()) << object->name();
            // The collider may sit on a part below the Target, so the Target is looked up through
            // the parents. Centre and body must lead to the same one, and only the tag tells them
            // apart.
            EXPECT_EQ(object->GetComponentInParent<game::Target>(), t.target.get()) << object->name();
            EXPECT_EQ(object->CompareTag(game::CharacterTemplate::kHeadTag), a.head) << object->name();
        }
    }
}

}  // namespace
