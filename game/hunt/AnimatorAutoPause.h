#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

// Freezes an animator while a finishing bullet flies (OnLastShotStart to OnLastShotEnd).
class AnimatorAutoPause : public QoBehaviour {
public:
    // The animator on the same object; found there on Awake when left empty.
    engine::Ref<engine::Animator> animator;

    void Pause();
    void Resume();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
