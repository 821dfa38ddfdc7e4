#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/relay/Relay.h"
#include "engine/tween/Tween.h"
#include "game/core/QoBehaviour.h"
#include "game/ui/EasingType.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class UIPanel;

// The entry and exit animation of a panel: its window slides in from a screen
// edge, fades or grows, and goes the mirrored way when the panel closes. The
// panel calls Setup once, then StartAnimIn / StartAnimOut from its appear and
// disappear steps; when the exit animation ends the panel is hidden.
//
// Every tween eases by its easing type (the matching curve when the type is
// Custom) and follows real time when `unscaleTime` is set. The completed
// events fire once per animation that ran; with None nothing moves and no
// event fires.
class PanelAnim : public QoBehaviour {
public:
    enum class AnimInType {
        None = 0,
        FromTop = 1,
        FromLeft = 2,
        FromRight = 3,
        FromBot = 4,
        FadeAlpha = 5,
        FromScale = 6,
    };
    enum class AnimOutType {
        None = 0,
        ToTop = 1,
        ToLeft = 2,
        ToRight = 3,
        ToBot = 4,
        FadeAlpha = 5,
        ToScale = 6,
    };

    AnimInType animIn = AnimInType::None;
    engine::Relay<> animInCompletedEvent;
    float animInTime = 0.3f;
    float delayAnimIn = 0.0f;
    // Start scale of FromScale (x, y; z stays 1).
    engine::Vector2 initScale{0.0f, 0.0f};
    bool separateAxisAnimIn = false;
    EasingType animInEasingType = EasingType::OutQuad;
    engine::AnimationCurve animInCurve = DefaultEasingCurve();
    EasingType animInXAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animInXAxisCurve = DefaultEasingCurve();
    EasingType animInYAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animInYAxisCurve = DefaultEasingCurve();

    AnimOutType animOut = AnimOutType::None;
    engine::Relay<> animOutCompletedEvent;
    float animOutTime = 0.3f;
    // End scale of ToScale (x, y; z stays 1).
    engine::Vector2 targetScale{0.0f, 0.0f};
    bool separateAxisAnimOut = false;
    EasingType animOutEasingType = EasingType::OutQuad;
    engine::AnimationCurve animOutCurve = DefaultEasingCurve();
    EasingType animOutXAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animOutXAxisCurve = DefaultEasingCurve();
    EasingType animOutYAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animOutYAxisCurve = DefaultEasingCurve();

    // Real time: the animation plays on while the game is paused.
    bool unscaleTime = false;
    // The rectangle that moves or scales (the panel's window).
    engine::Ref<engine::RectTransform> popup;
    // Fades with the animation; optional.
    engine::Ref<engine::CanvasGroup> rootGraphic;

    // Remembers the panel and the rest position of the part that moves: the
    // window when a type moves or scales and `popup` is set, else this object.
    void Setup(UIPanel& target);
    void StartAnimIn();
    void StartAnimOut();

    virtual void OnAnimInComplete();
    virtual void OnAnimOutComplete();

    // The part that moves (this object's transform before Setup).
    engine::Transform& MovingPart();
    const engine::Vector3& initLocalPosition() const { return _initLocalPosition; }

private:
    enum class Edge { Top, Left, Right, Bottom };
    // Kills what runs on the moving part, the fading group and this animator.
    void StopTweens();
    // The local offset that takes the moving part just past `edge` of the panel's canvas.
    engine::Vector3 OffsetPast(Edge edge);
    // Delay (entry only), time base and easing of one tween.
    engine::Tween& Configure(engine::Tween& tween, bool entry, EasingType type, const engine::AnimationCurve& curve);
    // Completion on the main tween, or after `seconds` when there is nothing to tween.
    void CompleteWith(engine::Tween main, bool entry);
    void CompleteAfter(float seconds, bool entry);

    engine::Ref<UIPanel> _target;
    engine::Ref<engine::Transform> _movingPart;
    engine::Vector3 _initLocalPosition;
};

}  // namespace game
