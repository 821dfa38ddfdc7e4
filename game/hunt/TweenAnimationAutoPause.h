#pragma once

#include "engine/tween/Tween.h"
#include "game/core/QoBehaviour.h"

namespace game {

// Freezes an authored tween of a map object while a finishing bullet flies
// (OnLastShotStart to OnLastShotEnd).
class TweenAnimationAutoPause : public QoBehaviour {
public:
    // The object's looping tween, set by the template that starts it.
    engine::Tween tweenAnimation;

    void Pause();
    void Resume();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
