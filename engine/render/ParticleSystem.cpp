/*
 * Runs particle effects on the CPU. Update picks a clock and passes its step to Simulate, which
 * moves and ages the live particles, emits new ones, then checks whether the effect has ended.
 * Play, Stop and Pause change flags and emit nothing themselves; the next Simulate acts on them.
 * Emission ending sets stopPending_, and CheckStopped holds the callback and stop action back
 * until the last particle of the system and its children is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

// A constant takes no draw from the random sequence, so turning a constant into a range shifts
// every later draw of a seeded run.
float ParticleSystem::MinMax::Sample(Random& random) const { return min == max ? min : random.Range(min, max); }

Color ParticleSystem::MinMaxColor::Sample(Random& random) const {
    return min == max ? min : Color::LerpUnclamped(min, max, random.value());
}

template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    gameObject().ForEachComponentInChildren<ParticleSystem>(true, fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForFamily(withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* p) {
        // An idle, empty system is left unpaused; otherwise the next Play would merely lift the
        // pause and start nothing.
        if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* p) { p->particles_.clear(); });
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the time, carry and burst counts, so the effect goes on where it was halted.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A non-looping system stays playing_ after its emission ends until CheckStopped runs, so Play
    // does nothing while its last particles live.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    stopPending_ = false;
    time_ = 0.0f;
    delayElapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    burstFired_.assign(emission_.bursts.size(), 0);
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    paused_ = false;
    // Stopping an idle system leaves the flag alone, so onStopped does not run a second time for
    // the same play.
    if (playing_ || emitting_) stopPending_ = true;
    playing_ = false;
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->emitting_ || !p->particles_.empty())) return true;
    return false;
}

// On a stopped system this leaves stopPending_ unset, so these particles die without running
// onStopped.
void ParticleSystem::Emit(int count) {
    Random& random = engine().random();
    for (int i = 0; i < count; ++i) EmitOne(random);
}

void ParticleSystem::EmitOne(Random& random) {
    if (particleCount() >= main_.maxParticles) return;
    Vector3 p{}, d = Vector3::forward();
    if (shape_.enabled) {
        switch (shape_.shapeType) {
            case ShapeType::None:
                break;
            case ShapeType::Cone: {
                const float around = random.value() * 2.0f * Mathf::PI;
                // The square root spreads points evenly over the disc, since area grows with the
                // radius squared. A draw of 0.25 gives out = 0.5: half the radius and, at an angle
                // of 25, a tilt of 12.5 degrees.
                const float out = std::sqrt(random.value());
                const float radius = std::max(shape_.radius, 0.0f);
                p = {std::cos(around) * out * radius, std::sin(around) * out * radius, 0.0f};
                // Towards the rim the spread nears the full angle.
                const float tilt = std::clamp(shape_.angle, 0.0f, 90.0f) * out * Mathf::Deg2Rad;
                d = {std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt), std::cos(tilt)};
                break;
            }
            case ShapeType::Sphere: {
                d = random.onUnitSphere();
                // The cube root does the same for a ball's volume: a draw of 0.125 lands at half
                // the radius.
                p = d * (std::max(shape_.radius, 0.0f) * std::cbrt(random.value()));
                break;
            }
        }
    }
    Particle particle;
    particle.lifetime = main_.startLifetime.Sample(random);
    const float speed = main_.startSpeed.Sample(random);
    particle.size = main_.startSize.Sample(random);
    particle.color = main_.startColor.Sample(random);
    if (main_.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        particle.position = t.TransformPoint(p);
        // Only the rotation is applied, so the object's scale does not change the speed.
        particle.velocity = t.rotation() * d * speed;
    } else {
        particle.position = p;
        particle.velocity = d * speed;
    }
    if (particle.lifetime > 0.0f) particles_.push_back(particle);
}

void ParticleSystem::RunEmission(float dt) {
    // The floor keeps a looping system of zero duration from taking zero-length steps forever in
    // the loop below.
    const float duration = std::max(main_.duration, 0.0001f);
    Random& random = engine().random();
    float remaining = dt;
    if (delayElapsed_ < main_.startDelay) {
        // Only the rest of the delay is used up: with 0.1 s left and a step of 0.3, the other 0.2
        // s goes to emission.
        const float wait = std::min(remaining, main_.startDelay - delayElapsed_);
        delayElapsed_ += wait;
        remaining -= wait;
        if (delayElapsed_ < main_.startDelay) return;
    }
    // The burst list can be edited during play, and the counts are indexed alongside it.
    if (burstFired_.size() != emission_.bursts.size()) burstFired_.resize(emission_.bursts.size(), 0);

    while (emitting_ && remaining > 0.0f) {
        // A step ends at the loop's end, so a long frame is split: at 0.9 of a 1 s loop, 0.3 runs
        // as 0.1 and then 0.2 in the next loop.
        const float step = std::min(remaining, duration - time_);
        time_ += step;
        remaining -= step;
        if (emission_.enabled) {
            // The carry keeps fractions of a particle between frames. At 10 per second and 0.016 s
            // steps it gains 0.16 each time, so the seventh step reaches 1.12, emits one and keeps
            // 0.12.
            emitCarry_ += std::max(emission_.rateOverTime, 0.0f) * step;
            const int n = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(n);
            for (int i = 0; i < n; ++i) EmitOne(random);
            for (std::size_t b = 0; b < emission_.bursts.size(); ++b) {
                const Burst& burst = emission_.bursts[b];
                int& fired = burstFired_[b];
                // Fires every cycle that has come due, even several in one step. With time 0,
                // interval 0.5 and 3 cycles, reaching 0.6 s fires two; the third waits for 1.0 s.
                // Cycles due at or after the duration never fire.
                for (;;) {
                    const float at = burst.time + static_cast<float>(fired) * std::max(burst.interval, 0.0f);
                    if (fired >= std::max(burst.cycles, 1) || at > time_ || at >= duration) break;
                    ++fired;
                    for (int i = 0; i < burst.count; ++i) EmitOne(random);
                }
            }
        }
        if (time_ >= duration) {
            if (main_.looping) {
                time_ = 0.0f;
                std::fill(burstFired_.begin(), burstFired_.end(), 0);
            } else {
                emitting_ = false;
                stopPending_ = true;
            }
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    if (!particles_.empty()) {
        Vector3 gravity{0.0f, -kGravity * main_.gravityModifier, 0.0f};
        // Local particles store velocity in the object's space, so world gravity is turned into it
        // to keep pulling downwards when the object is rotated.
        if (main_.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    // Emission follows the move and the removal, so new particles start at age 0 where they were
    // emitted, and expired ones no longer count towards maxParticles.
    if (emitting_) RunEmission(dt);
    CheckStopped();
}

void ParticleSystem::CheckStopped() {
    if (!stopPending_ || IsAlive(true)) return;
    // The flags are cleared before the callback so that it can call Play() and begin a new run.
    stopPending_ = false;
    playing_ = false;
    // The callback may destroy this component, so the reference is tested before any member is
    // touched again.
    Ref<ParticleSystem> self(this);
    if (onStopped_) {
        auto callback = onStopped_;  // the callback may replace itself
        callback();
    }
    if (!self || destroying()) return;
    switch (main_.stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            engine().Destroy(gameObject());
            break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main_.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime_.enabled) return p.size;
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    return p.size * (sizeOverLifetime_.start + (sizeOverLifetime_.end - sizeOverLifetime_.start) * t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime_.enabled) return p.color;
    // Clamped here because the lerp does not limit t itself.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.color * Color::LerpUnclamped(colorOverLifetime_.start, colorOverLifetime_.end, t);
}

void ParticleSystem::Update() {
    const Time& t = engine().time();
    Simulate(main_.useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::OnEnable() {
    engine().Subsystem<RenderSystem>().Add(*this);
    // Starts this system alone; the children are not played from here.
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    // Dropping stopPending_ as well means that disabling runs neither onStopped nor the stop
    // action.
    playing_ = emitting_ = paused_ = stopPending_ = false;
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
