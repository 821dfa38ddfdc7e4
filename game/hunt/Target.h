#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Prefab.h"
#include "game/hunt/ITarget.h"

namespace engine {
class Camera;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// A shooting-range target of the bonus map: a hit shows an effect and a floating
// "+money" label, then tells whoever listens (the range's moving target).
class Target : public engine::Component, public ITarget {
public:
    Prefab hitFxPrefab;
    // The floating money label, on a screen-space canvas.
    engine::Ref<engine::CanvasGroup> moneyNotifCanvasGroup;
    engine::Ref<engine::Text> moneyText;
    std::function<void()> onGetHit;
    int rewardValue = 0;

    // Effect at the hit point facing back along the shot, the money label, then onGetHit.
    void GetHit(engine::Vector3 hitPoint, engine::Vector3 direction);
    // "+<reward>" floats up from the screen point of `position` and fades out.
    void NotifMoney(engine::Vector3 position);

    // How far (canvas units) and how long the label floats, and how long it fades.
    static constexpr float kNotifRise = 50.0f;
    static constexpr float kNotifRiseTime = 0.5f;
    static constexpr float kNotifFadeTime = 1.0f;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Camera> _mainCam;
};

}  // namespace game
