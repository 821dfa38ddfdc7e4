/*
 * Drives particle systems with fixed time steps and checks how many particles live, where they are
 * and when the stop callback fires. OneShot supplies a stopped burst effect for a test to adjust
 * and play, and RunFor moves the engine's clock on. The expected counts follow from burst times,
 * durations and lifetimes, so changing the step or the helper's defaults shifts them. Later tests
 * cover loops, seeds, child systems and stop actions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::ParticleSystem;
using engine::Vector3;

// A one-shot effect like the game's hit and blood effects: one burst, no steady emission.
ParticleSystem& OneShot(Engine& e, int count = 12, float lifetime = 1.0f) {
    auto& ps = e.CreateGameObject("fx").AddComponent<ParticleSystem>();
    // A new system starts playing by itself. Stopping and clearing it first keeps the default
    // emission out of the counts, and nothing is emitted until the test calls Play.
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    auto& m = ps.main();
    m.duration = 0.5f;
    m.looping = false;
    m.startLifetime = lifetime;
    // A pair is a range from which each particle draws its own value; the first test checks both
    // ends.
    m.startSpeed = {2.0f, 4.0f};
    m.startSize = {0.1f, 0.3f};
    ps.emission().rateOverTime = 0.0f;
    // The fields are time, count, cycles and the interval between cycles. With one cycle the
    // interval has no effect.
    ps.emission().bursts = {{0.0f, count, 1, 0.01f}};
    return ps;
}

void RunFor(Engine& e, float seconds, float dt = 0.05f) {
    // Adding up dt leaves a small rounding error, which could let one step too many through; the
    // margin stops that. 0.15 seconds gives three steps of 0.05. A time that is no multiple of dt
    // is rounded up to a whole step.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) e.Step(dt);
}

TEST(RenderParticles, BurstEmitsItsCountAndParticlesDieAtTheirLifetime) {
    Engine e;
    rendertest::MakeCamera(e, {0, 0, -10});
    auto& ps = OneShot(e, 12, 1.0f);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    e.Step(0.05f);
    EXPECT_EQ(ps.particleCount(), 12);
    for (const auto& p : ps.particles()) {
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.3f);
        EXPECT_GE(p.velocity.magnitude(), 2.0f - 1e-4f);
        EXPECT_LE(p.velocity.magnitude(), 4.0f + 1e-4f);
    }
    EXPECT_EQ(rendertest::NullBackend(e).lastFrame().particles.size(), 12u);
    RunFor(e, 0.85f);  // 0.9 s old
    // Emission ended at 0.5 seconds, yet the full burst is still there, because the particles live
    // for 1 second.
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());  // out of emission time, but particles live
    EXPECT_FALSE(ps.isEmitting());
    RunFor(e, 0.15f);  // 1.05 s old
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_TRUE(rendertest::NullBackend(e).lastFrame().particles.empty());
}

TEST(RenderParticles, StopCallbackFiresOnceAndThePooledEffectReplaysCleanly) {
    Engine e;
    auto& ps = OneShot(e, 5, 0.3f);
    int stops = 0;
    ps.set_onStopped([&] { ++stops; });
    ps.Play();
    RunFor(e, 2.0f);
    // The effect ends well before the 2 seconds are up, so the many idle steps that follow must
    // not fire the callback again.
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(ps.isStopped());

    // Reuse after it stopped, as the pool does: a whole new burst and one more callback.
    ps.Play();
    e.Step(0.05f);
    EXPECT_EQ(ps.particleCount(), 5);
    // The clock restarts with Play and does not carry on from the first run.
    EXPECT_FLOAT_EQ(ps.time(), 0.05f);
    RunFor(e, 2.0f);
    EXPECT_EQ(stops, 2);

    // Despawned (deactivated) and spawned again: plays on its own and stops again.
    ps.main().playOnAwake = true;
    ps.gameObject().SetActive(false);
    EXPECT_EQ(stops, 2);  // deactivation is silent
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    RunFor(e, 2.0f);
    EXPECT_EQ(stops, 3);
}

TEST(RenderParticles, StopEndsEmissionAndWaitsForTheLastParticle) {
    Engine e;
    auto& ps = e.CreateGameObject("smoke").AddComponent<ParticleSystem>();  // plays on awake, loops
    ps.main().startLifetime = 1.0f;
    ps.emission().rateOverTime = 20.0f;
    int stops = 0;
    ps.set_onStopped([&] { ++stops; });
    RunFor(e, 3.0f);
    EXPECT_TRUE(ps.isPlaying());
    // 20 per second x 1 second = 20. Births and deaths happen in whole steps, which allows a
    // difference of one.
    EXPECT_NEAR(ps.particleCount(), 20, 1);  // rate x lifetime
    ps.Stop();
    // An explicit Stop ends isPlaying at once, although particles remain. An effect that merely
    // runs out of emission time keeps it true until the last one dies, as the first test shows.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    const int left = ps.particleCount();
    e.Step(0.05f);
    EXPECT_LE(ps.particleCount(), left);  // no new ones
    EXPECT_EQ(stops, 0);
    RunFor(e, 1.0f);
    EXPECT_EQ(stops, 1);
    RunFor(e, 1.0f);
    EXPECT_EQ(stops, 1);

    // Stop-and-clear: gone at once, the callback on the next step.
    ps.Play();
    RunFor(e, 0.5f);
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    e.Step(0.05f);
    EXPECT_EQ(stops, 2);
}

TEST(RenderParticles, LoopingBurstsRepeatEveryLoopAndCyclesRepeatWithin) {
    Engine e;
    // A lifetime of 10 seconds outlasts the test, so no particle dies and the counts below are
    // plain sums of the bursts.
    auto& ps = OneShot(e, 4, 10.0f);
    ps.main().looping = true;
    ps.main().duration = 1.0f;
    ps.emission().bursts = {{0.0f, 4, 1, 0.0f}, {0.5f, 1, 3, 0.1f}};  // 4 at the start; 1 at 0.5, 0.6, 0.7
    ps.Play();
    RunFor(e, 0.45f);
    EXPECT_EQ(ps.particleCount(), 4);
    RunFor(e, 0.3f);  // 0.75 s
    // 4 from the first burst plus three cycles of 1 make 7; the next loop's opening burst of 4
    // then makes 11.
    EXPECT_EQ(ps.particleCount(), 7);
    RunFor(e, 0.35f);  // 1.1 s: the next loop started
    EXPECT_EQ(ps.particleCount(), 11);
    ps.main().maxParticles = 12;
    RunFor(e, 1.0f);
    // By 2.1 seconds the bursts would add up to 11 + 3 + 4 = 18, so the limit of 12 is really
    // reached.
    EXPECT_EQ(ps.particleCount(), 12);  // capped
}

TEST(RenderParticles, StartDelayGravityAndColourOverLifetime) {
    Engine e;
    auto& ps = OneShot(e, 1, 2.0f);
    ps.main().startDelay = 0.5f;
    // With no start speed and no shape, gravity alone moves the particle, straight down from the
    // system's position.
    ps.main().startSpeed = 0.0f;
    ps.main().gravityModifier = 1.0f;
    ps.main().simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.main().startColor = Color(1, 0, 0, 1);
    ps.shape().shapeType = ParticleSystem::ShapeType::None;
    ps.colorOverLifetime().enabled = true;
    ps.sizeOverLifetime().enabled = true;
    ps.transform().set_position({0, 10, 0});
    ps.Play();
    RunFor(e, 0.45f);
    // 0.45 seconds is still inside the delay of 0.5. The next 0.1 seconds passes it, and the burst
    // timed at 0 goes off then.
    EXPECT_EQ(ps.particleCount(), 0);
    RunFor(e, 0.1f);
    ASSERT_EQ(ps.particleCount(), 1);
    RunFor(e, 1.0f);
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.age, 1.0f, 0.06f);
    // With g near 9.81, a fall of 1 second covers about 4.9, which leaves y near 5. The limits of
    // 4 and 6 leave room for the step error.
    EXPECT_LT(p.position.y, 10.0f - 4.0f);  // fell about g t^2 / 2 (stepwise, a little more)
    EXPECT_GT(p.position.y, 10.0f - 6.0f);
    const Color c = ps.CurrentColor(p);
    // Over a lifetime of 2, the default curves run down to zero in a straight line: at age 1,
    // alpha and size are at half their start values.
    EXPECT_NEAR(c.a, 1.0f - p.age / 2.0f, 1e-5f);  // fading out
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(ps.CurrentSize(p), ps.particles()[0].size * (1.0f - p.age / 2.0f), 1e-5f);
}

TEST(RenderParticles, LocalSystemsCarryTheirParticlesAlong) {
    Engine e;
    rendertest::MakeCamera(e, {0, 0, -10});
    auto& ps = OneShot(e, 3, 5.0f);
    ps.main().startSpeed = 0.0f;
    ps.shape().shapeType = ParticleSystem::ShapeType::None;
    ps.Play();
    e.Step(0.05f);
    // Moved after the particles were born at the old place. They must be drawn at (4, 0, 0), so
    // their positions are kept relative to the system.
    ps.transform().set_position({4, 0, 0});
    e.Step(0.05f);
    for (const auto& d : rendertest::NullBackend(e).lastFrame().particles)
        rendertest::ExpectNear(d.position, {4, 0, 0});
}

TEST(RenderParticles, SameSeedSameParticles) {
    auto positions = [](std::uint32_t seed) {
        // A new engine for each call, so the seed is the one thing that differs between runs.
        Engine e(engine::EngineOptions{seed});
        auto& ps = OneShot(e, 20, 3.0f);
        ps.shape().shapeType = ParticleSystem::ShapeType::Sphere;
        ps.Play();
        RunFor(e, 0.5f);
        std::vector<Vector3> out;
        for (const auto& p : ps.particles()) out.push_back(p.position);
        return out;
    };
    const auto a = positions(7), b = positions(7), c = positions(8);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Born within a radius of 1 and moving at most 4 x 0.5 = 2 further, so no particle can be more
    // than 3 away.
    for (const auto& p : a) EXPECT_LE(p.magnitude(), 1.0f + 4.0f * 0.5f + 1e-3f);  // inside the ball plus travel
}

TEST(RenderParticles, ChildSystemsPlayStopAndKeepTheParentAlive) {
    Engine e;
    auto& parent = OneShot(e, 2, 0.2f);
    auto& child = e.CreateGameObject("sparks", &parent.transform()).AddComponent<ParticleSystem>();
    // OneShot did this for the parent; the child is made by hand and would otherwise already be
    // playing.
    child.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    child.main().looping = false;
    child.main().duration = 0.5f;
    child.main().startLifetime = 1.5f;
    child.emission().rateOverTime = 0.0f;
    child.emission().bursts = {{0.0f, 3, 1, 0.01f}};
    int stops = 0;
    parent.set_onStopped([&] { ++stops; });
    parent.Play();  // with the children
    EXPECT_TRUE(child.isPlaying());
    // After 1 second the parent's particles, with a lifetime of 0.2, are gone, while the sparks
    // last until about 1.5. IsAlive() counts the children and IsAlive(false) does not.
    RunFor(e, 1.0f);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_EQ(stops, 0);  // the sparks still fly
    RunFor(e, 1.0f);
    EXPECT_EQ(stops, 1);

    parent.Play();
    e.Step(0.05f);
    // Clear, Pause and Play are called on the parent alone, and the child has to follow each of
    // them.
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    parent.Pause();
    EXPECT_TRUE(child.isPaused());
    parent.Play();
    EXPECT_FALSE(child.isPaused());
}

TEST(RenderParticles, StopActionsDisableOrDestroyTheObject) {
    Engine e;
    auto& a = OneShot(e, 1, 0.1f);
    a.main().stopAction = ParticleSystem::StopAction::Disable;
    auto& b = OneShot(e, 1, 0.1f);
    b.main().stopAction = ParticleSystem::StopAction::Destroy;
    // Taken before the object goes away: the Ref turns false once its target is destroyed. The
    // plain reference b must not be used after the run.
    engine::Ref<engine::GameObject> objectB(b.gameObject());
    a.Play();
    b.Play();
    RunFor(e, 1.0f);
    // Disable keeps the object, which is merely inactive, so it can still be asked for its state.
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(objectB);
}

}  // namespace
