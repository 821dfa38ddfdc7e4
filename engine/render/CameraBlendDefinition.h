#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// How a camera brain moves from one virtual camera to the next.
struct CameraBlendDefinition {
    // Cut: at once. EaseInOut: slow at both ends (3u^2 - 2u^3). EaseIn: slow start, brisk
    // finish. EaseOut: brisk start, slow finish. HardIn: u^2. HardOut: 1 - (1 - u)^2.
    // Linear: u. Custom: the tween ease in `customEase`.
    enum class Style { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

    Style style = Style::EaseInOut;
    float time = 2.0f;  // seconds
    Ease customEase = Ease::Linear;

    // A cut, or no time to blend in.
    bool IsCut() const { return style == Style::Cut || time <= 0.0f; }
    // Weight of the incoming camera at `elapsed` seconds into the blend, from 0 to 1.
    float Weight(float elapsed) const;
};

}  // namespace engine
