#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random;

// A CPU-simulated particle effect, drawn as camera-facing squares. Random choices (start
// values, emission shape) come from the engine's Random, so a run repeats with its seed.
//
// Playing: emits over `duration` seconds (after startDelay) at rateOverTime per second plus the
// bursts, then loops or, when not looping, stops emitting. Stop() ends the emission at once;
// particles already out live on (unless cleared). The system has stopped once it emits no more
// and it and its child systems have no particle left: then, once per play, onStopped runs and
// the stop action is taken. Play() after that starts over cleanly, so pooled effects can be
// reused. Deactivating the object clears the system silently; activating it plays it again
// when playOnAwake is set.
class ParticleSystem : public Component {
public:
    // A constant (min == max) or a value picked uniformly in [min, max].
    struct MinMax {
        float min = 0.0f;
        float max = 0.0f;
        MinMax(float constant = 0.0f) : min(constant), max(constant) {}
        MinMax(float lo, float hi) : min(lo), max(hi) {}
        float Sample(Random& random) const;
    };
    // A constant colour, or one picked on the line between two.
    struct MinMaxColor {
        Color min = Color::white();
        Color max = Color::white();
        MinMaxColor(const Color& constant = Color::white()) : min(constant), max(constant) {}
        MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
        Color Sample(Random& random) const;
    };
    struct Burst {
        float time = 0.0f;  // seconds into each loop
        int count = 30;
        int cycles = 1;          // how many times it fires per loop
        float interval = 0.01f;  // seconds between its cycles
    };
    enum class SimulationSpace { Local, World };
    enum class StopAction { None, Disable, Destroy };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { None, Cone, Sphere };

    struct MainModule {
        float duration = 5.0f;
        bool looping = true;
        float startDelay = 0.0f;
        MinMax startLifetime{5.0f};
        MinMax startSpeed{5.0f};
        MinMax startSize{1.0f};
        MinMaxColor startColor{Color::white()};
        float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;
        int maxParticles = 1000;
        bool useUnscaledTime = false;
        StopAction stopAction = StopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    // Cone: from a disc of `radius` across the local XY plane, along +Z, spread up to `angle`
    // degrees (more towards the rim). Sphere: from inside a ball of `radius`, outwards.
    // None: from the origin along +Z.
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float angle = 25.0f;
        float radius = 1.0f;
    };
    // The start colour is multiplied by a colour running from `start` to `end` over each
    // particle's life (by default a fade of alpha from 1 to 0).
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end{1.0f, 1.0f, 1.0f, 0.0f};
    };
    // The start size is multiplied by a factor running from `start` to `end`.
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 0.0f;
    };
    struct Particle {
        Vector3 position;  // world space, or local in a Local system
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color = Color::white();
    };

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }

    // withChildren: the child systems in the object's tree too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Runs the simulation `dt` seconds forward (the engine does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Has particles or will make more (the children's count too, withChildren).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // As drawn: world position, size and colour of a particle now.
    Vector3 WorldPosition(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    void set_onStopped(std::function<void()> callback) { onStopped_ = std::move(callback); }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Runs `fn` on this system and, with children, on every system below it.
    template <class F>
    void ForFamily(bool withChildren, F&& fn);
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void EmitOne(Random& random);
    void RunEmission(float dt);
    void CheckStopped();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool stopPending_ = false;  // stopped emitting; onStopped not yet run
    float time_ = 0.0f;
    float delayElapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
    std::vector<int> burstFired_;
    std::function<void()> onStopped_;
};

}  // namespace engine
