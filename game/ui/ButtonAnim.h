#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/core/QoBehaviour.h"
#include "game/data/TypeSound.h"
#include "game/ui/EasingType.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

// The animations and the click sound of a button, on the button's object:
// a show animation (fade in, or grow while fading in), a pressed scale while
// held, a hide animation (fade out, or shrink while fading out). Press and
// release react only while the button is interactable; the sound plays on
// release, never on press.
class ButtonAnim : public QoBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    enum class ShowAnimType { None = 0, FadeIn = 1, FromScale = 2 };
    enum class PressAnimType { None = 0, Scale = 1 };
    enum class HideAnimType { None = 0, FadeOut = 1, ToScale = 2 };

    TypeSound btnSound = TypeSound::None;
    // Real time: the animations play on while the game is paused.
    bool unscaleTime = false;

    ShowAnimType showAnimType = ShowAnimType::None;
    float showAnimTime = 0.35f;
    engine::Vector2 initScale{0.0f, 0.0f};
    bool separateAxisShowAnim = false;
    EasingType showAnimEasingType = EasingType::OutQuad;
    engine::AnimationCurve showAnimCurve = DefaultEasingCurve();
    EasingType showAnimXAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve showAnimXAxisCurve = DefaultEasingCurve();
    EasingType showAnimYAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve showAnimYAxisCurve = DefaultEasingCurve();

    PressAnimType pressAnimType = PressAnimType::None;
    float pressAnimTime = 0.2f;
    float releaseAnimTime = 0.2f;
    engine::Vector2 pressedTargetScale{0.95f, 0.95f};
    EasingType pressAnimEasingType = EasingType::OutQuad;
    engine::AnimationCurve pressAnimCurve = DefaultEasingCurve();
    EasingType releaseAnimEasingType = EasingType::OutQuad;
    engine::AnimationCurve releaseAnimCurve = DefaultEasingCurve();

    HideAnimType hideAnimType = HideAnimType::None;
    float hideAnimTime = 0.35f;
    engine::Vector2 targetScale{0.0f, 0.0f};
    bool separateAxisHideAnim = false;
    EasingType hideAnimEasingType = EasingType::OutQuad;
    engine::AnimationCurve hideAnimCurve = DefaultEasingCurve();
    EasingType hideAnimXAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve hideAnimXAxisCurve = DefaultEasingCurve();
    EasingType hideAnimYAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve hideAnimYAxisCurve = DefaultEasingCurve();

    // The show / hide animation, then `onComplete` (at once when the type is None).
    void ShowAnim(std::function<void()> onComplete);
    void HideAnim(std::function<void()> onComplete);
    // The pressed scale and back (nothing unless pressAnimType is Scale).
    void PressAnim();
    void ReleaseAnim();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The object's canvas group, added on first use.
    engine::CanvasGroup& CanvasGroup();
    // The button on this object, if any.
    engine::Button* button();

private:
    bool Interactable();
    void StopTweens();
    engine::Tween& Clocked(engine::Tween& tween) const;

    engine::Ref<engine::Button> _qoBtn;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
