/*
 * Plays a panel's entry and exit by tweening the position or scale of one part, with an optional
 * fade of `rootGraphic`. Setup must come first: it picks the part and records its rest position,
 * which each entry returns to. Both starts stop whatever is running, then build new tweens through
 * Configure and attach the ending to a single main tween or a delayed call. An entry ends with an
 * event; an exit ends with an event and then hides the panel.
 */
#include "game/ui/PanelAnim.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPanel.h"

namespace game {

namespace {

// A movement of 0.4 s gets a fade of 0.3 s, so the fade ends first and the movement decides
// completion.
constexpr float kFadeShare = 0.75f;  // the fade runs over three quarters of the movement

bool MovesOrScales(PanelAnim::AnimInType t) {
    return t != PanelAnim::AnimInType::None && t != PanelAnim::AnimInType::FadeAlpha;
}
bool MovesOrScales(PanelAnim::AnimOutType t) {
    return t != PanelAnim::AnimOutType::None && t != PanelAnim::AnimOutType::FadeAlpha;
}

}  // namespace

// Call it while the part stands at its rest place, since the position read here is the one entries
// end on. `popup` is the part as soon as either direction moves or scales; with fades only, this
// object is.
void PanelAnim::Setup(UIPanel& target) {
    _target = &target;
    const bool moves = MovesOrScales(animIn) || MovesOrScales(animOut);
    _movingPart = moves && popup ? &popup->transform() : &transform();
    _initLocalPosition = _movingPart->localPosition();
}

engine::Transform& PanelAnim::MovingPart() { return _movingPart ? *_movingPart : transform(); }

// Tweens are found by target: the part for moves and scales, the graphic for fades, and this
// component for the delayed call of CompleteAfter.
void PanelAnim::StopTweens() {
    engine::DOKill(MovingPart());
    if (rootGraphic) engine::DOKill(*rootGraphic);
    engine().tweens().Kill(*this);
    // Killed without completing: completing an exit here would hide a panel
    // that is being shown again.
    CancelInvoke();
}

// The shift, in the parent's local space, used to slide the part from or to a screen edge. Zero
// when the part has no rectangle or no canvas is found, so the slide then stays in place but still
// runs its time and completes.
engine::Vector3 PanelAnim::OffsetPast(Edge edge) {
    engine::Transform& part = MovingPart();
    const engine::RectTransform* rect = part.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return {};
    engine::Canvas* canvas = _target && _target->root ? _target->root.get() : rect->canvas();
    if (!canvas) return {};
    // Screen pixels: the canvas's area and the part's rectangle.
    const engine::Rect screen = canvas->pixelRect();
    const engine::Rect box = rect->worldRect();
    engine::Vector3 worldDelta;
    switch (edge) {
        case Edge::Top:
        case Edge::Bottom: {
            // For a box 400 high, centred on a screen 1920 high, this is 960 + 0 + 200 = 1160: the
            // box then just clears the edge.
            const float d = screen.height * 0.5f + (screen.center().y - box.center().y) + box.height * 0.5f;
            worldDelta = {0.0f, edge == Edge::Top ? d : -d, 0.0f};
            break;
        }
        case Edge::Left:
        case Edge::Right: {
            const float d = screen.width * 0.5f + (screen.center().x - box.center().x) + box.width * 0.5f;
            worldDelta = {edge == Edge::Right ? d : -d, 0.0f, 0.0f};
            break;
        }
    }
    // The tweens work on the local position, so the pixel shift must be divided by the parent's
    // scale and turned with its rotation.
    const engine::Transform* parent = part.parent();
    return parent ? parent->InverseTransformVector(worldDelta) : worldDelta;
}

// Only entries take the delay. The movement and its fade both come through here, so they start
// together and run on the same clock.
engine::Tween& PanelAnim::Configure(engine::Tween& tween, bool entry, EasingType type,
                                    const engine::AnimationCurve& curve) {
    if (entry) tween.SetDelay(delayAnimIn);
    tween.SetUpdate(unscaleTime);
    return ApplyEasing(tween, type, curve);
}

void PanelAnim::CompleteWith(engine::Tween main, bool entry) {
    engine::Ref<PanelAnim> self(this);
    main.OnComplete([self, entry] {
        if (PanelAnim* anim = self.get()) entry ? anim->OnAnimInComplete() : anim->OnAnimOutComplete();
    });
}

// Stands in for a fade when there is no graphic, so listeners still get their event, and an exit
// still hides the panel, after the same time.
void PanelAnim::CompleteAfter(float seconds, bool entry) {
    engine::Ref<PanelAnim> self(this);
    engine()
        .tweens()
        .DelayedCall(
            seconds,
            [self, entry] {
                if (PanelAnim* anim = self.get()) entry ? anim->OnAnimInComplete() : anim->OnAnimOutComplete();
            },
            unscaleTime)
        .SetTarget(*this);
}

// Begins from the rest state, because an earlier exit may have left the part moved, shrunk or
// transparent. This has to come before OffsetPast, which measures the part where it stands.
void PanelAnim::StartAnimIn() {
    StopTweens();
    engine::Transform& part = MovingPart();
    if (rootGraphic) rootGraphic->set_alpha(1.0f);
    part.set_localPosition(_initLocalPosition);
    part.set_localScale(engine::Vector3::one());

    const auto fadeIn = [&](float duration) {
        if (!rootGraphic) return;
        rootGraphic->set_alpha(0.0f);
        engine::Tween fade = engine::DOFade(*rootGraphic, 1.0f, duration);
        Configure(fade, true, animInEasingType, animInCurve);
    };

    switch (animIn) {
        // The panel simply stands at rest; no completion event is sent from here.
        case AnimInType::None:
            return;
        case AnimInType::FromTop:
        case AnimInType::FromLeft:
        case AnimInType::FromRight:
        case AnimInType::FromBot: {
            const Edge edge = animIn == AnimInType::FromTop    ? Edge::Top
                              : animIn == AnimInType::FromBot  ? Edge::Bottom
                              : animIn == AnimInType::FromLeft ? Edge::Left
                                                               : Edge::Right;
            const engine::Vector3 offset = OffsetPast(edge);
            // Placed off its rest position, then moved back by the same amount: with rest y 0 and
            // an offset of 1160 it starts at 1160 and moves by -1160.
            part.set_localPosition(_initLocalPosition + offset);
            engine::Tween move = engine::DOLocalMove(part, -offset, animInTime).SetRelative();
            Configure(move, true, animInEasingType, animInCurve);
            fadeIn(animInTime * kFadeShare);
            CompleteWith(move, true);
            return;
        }
        case AnimInType::FadeAlpha: {
            if (!rootGraphic) {
                // The delay is added by hand, as Configure is not involved here.
                CompleteAfter(delayAnimIn + animInTime, true);
                return;
            }
            rootGraphic->set_alpha(0.0f);
            engine::Tween fade = engine::DOFade(*rootGraphic, 1.0f, animInTime);
            Configure(fade, true, animInEasingType, animInCurve);
            CompleteWith(fade, true);
            return;
        }
        case AnimInType::FromScale: {
            part.set_localScale({initScale.x, initScale.y, 1.0f});
            engine::Tween main;
            // Both axes share the same delay and duration and differ only in easing, so completion
            // can hang on the Y tween alone.
            if (separateAxisAnimIn) {
                engine::Tween x = engine::DOScaleX(part, 1.0f, animInTime);
                Configure(x, true, animInXAxisEasingType, animInXAxisCurve);
                main = engine::DOScaleY(part, 1.0f, animInTime);
                Configure(main, true, animInYAxisEasingType, animInYAxisCurve);
            } else {
                main = engine::DOScale(part, engine::Vector3::one(), animInTime);
                Configure(main, true, animInEasingType, animInCurve);
            }
            fadeIn(animInTime * kFadeShare);
            CompleteWith(main, true);
            return;
        }
    }
}

// Unlike an entry, nothing is reset first: an exit that interrupts an entry goes on from the
// current position, scale and alpha, without a jump.
void PanelAnim::StartAnimOut() {
    StopTweens();
    engine::Transform& part = MovingPart();

    const auto fadeOut = [&](float duration) {
        if (!rootGraphic) return;
        engine::Tween fade = engine::DOFade(*rootGraphic, 0.0f, duration);
        Configure(fade, false, animOutEasingType, animOutCurve);
    };

    switch (animOut) {
        // No tween means no completion, so neither the event nor Hide comes from here.
        case AnimOutType::None:
            return;
        case AnimOutType::ToTop:
        case AnimOutType::ToLeft:
        case AnimOutType::ToRight:
        case AnimOutType::ToBot: {
            const Edge edge = animOut == AnimOutType::ToTop    ? Edge::Top
                              : animOut == AnimOutType::ToBot  ? Edge::Bottom
                              : animOut == AnimOutType::ToLeft ? Edge::Left
                                                               : Edge::Right;
            // Relative to where the part is now, which need not be its rest position.
            engine::Tween move = engine::DOLocalMove(part, OffsetPast(edge), animOutTime).SetRelative();
            Configure(move, false, animOutEasingType, animOutCurve);
            fadeOut(animOutTime * kFadeShare);
            CompleteWith(move, false);
            return;
        }
        case AnimOutType::FadeAlpha: {
            if (!rootGraphic) {
                // No delay is added, as exits have none.
                CompleteAfter(animOutTime, false);
                return;
            }
            engine::Tween fade = engine::DOFade(*rootGraphic, 0.0f, animOutTime);
            Configure(fade, false, animOutEasingType, animOutCurve);
            CompleteWith(fade, false);
            return;
        }
        case AnimOutType::ToScale: {
            engine::Tween main;
            if (separateAxisAnimOut) {
                engine::Tween x = engine::DOScaleX(part, targetScale.x, animOutTime);
                Configure(x, false, animOutXAxisEasingType, animOutXAxisCurve);
                main = engine::DOScaleY(part, targetScale.y, animOutTime);
                Configure(main, false, animOutYAxisEasingType, animOutYAxisCurve);
            } else {
                main = engine::DOScale(part, {targetScale.x, targetScale.y, 1.0f}, animOutTime);
                Configure(main, false, animOutEasingType, animOutCurve);
            }
            fadeOut(animOutTime * kFadeShare);
            // One completion only: a second would send the event and hide the panel twice.
            CompleteWith(main, false);
            return;
        }
    }
}

void PanelAnim::OnAnimInComplete() { animInCompletedEvent.Dispatch(); }

// Listeners run before the panel is hidden. CancelInvoke comes after them, so it also drops calls
// they scheduled on this component. The panel may be gone by the end of the exit, hence the test.
void PanelAnim::OnAnimOutComplete() {
    animOutCompletedEvent.Dispatch();
    CancelInvoke();
    if (UIPanel* panel = _target.get()) panel->Hide();
}

}  // namespace game
