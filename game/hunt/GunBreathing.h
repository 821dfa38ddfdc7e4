#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace game {

// The idle sway of the object it sits on (the gun): up and down, side to side
// and a tilt, all driven by two curves. Each curve is one cycle of the sway:
// past its last key it starts over from its first.
class GunBreathing : public engine::Component {
public:
    engine::AnimationCurve verticalCurve;
    engine::AnimationCurve horizontalCurve;
    float amplitude = 0.0f;
    float frequency = 1.0f;
    float rotationAmplitude = 0.0f;
    float phaseShift = 1.0f;
    float horizontalAmplitude = 0.0f;
    float motionSpeed = 1.0f;

    float timeElapse() const { return _timeElapse; }
    // One frame of sway after `deltaTime` seconds; Update runs it with the frame time.
    void Step(float deltaTime);

protected:
    void Update() override;

private:
    float _timeElapse = 0.0f;
};

}  // namespace game
