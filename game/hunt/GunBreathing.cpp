/*
 * Sums the frame times and works out the pose from that total, not from the last pose. Local x, y
 * and rotation are overwritten on each step and only z is kept, so a lasting offset belongs on a
 * parent.
 */
#include "game/hunt/GunBreathing.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace game {

namespace {

// Authored curves cover one cycle; the sway repeats it for as long as it runs.
float Loop(const engine::AnimationCurve& curve, float time) {
    if (curve.length() < 2) return curve.Evaluate(time);
    const float first = curve[0].time;
    const float span = curve[curve.length() - 1].time - first;
    // Keys that share one time leave no span to divide by.
    if (span <= 0.0f) return curve.Evaluate(time);
    // With keys from 1 to 3, time 6 wraps to 1 and reads the curve at 2; time 0 gives -1, which
    // the next line lifts to 1, again reading at 2.
    float wrapped = std::fmod(time - first, span);
    if (wrapped < 0.0f) wrapped += span;
    return curve.Evaluate(first + wrapped);
}

}  // namespace

void GunBreathing::Update() { Step(engine().time().deltaTime()); }

void GunBreathing::Step(float deltaTime) {
    _timeElapse += deltaTime;
    const float t = _timeElapse;
    engine::Transform& self = transform();
    // motionSpeed scales the sideways reach, not the rhythm.
    const float x = Loop(horizontalCurve, t) * horizontalAmplitude * motionSpeed;
    const float y = Loop(verticalCurve, frequency * t) * amplitude;
    self.set_localPosition({x, y, self.localPosition().z});
    const float r = Loop(verticalCurve, phaseShift * frequency * t);
    self.set_localRotation(engine::Quaternion::Euler(r * rotationAmplitude, 0.0f, 0.0f));
}

}  // namespace game
