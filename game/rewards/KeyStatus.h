#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The play screen's key counter: a key found in the level is counted (and
// saved at once) and its picture flies in from where the key was.
class KeyStatus : public QoBehaviour {
public:
    static constexpr float kFadeTime = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<engine::RectTransform>> keys;

    // Listener of OnCollectKey.
    void CollectKey(engine::Vector3 worldPos);

    // The counter, named "KeyStatus", under `parent`.
    static KeyStatus& Create(engine::Transform& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
    // Bumped by every key: a flight still under way from an earlier one stops.
    int _flight = 0;
};

}  // namespace game
