/*
 * Runs a button's show, press, release and hide animations as tweens on the object's transform and
 * canvas group, and plays its sound on release. Each animation kills the scale tween still running
 * before it starts its own, so two never pull on the same scale. Tweens pass through Clocked for
 * the time source and ApplyEasing for the curve. ShowAnim and HideAnim report through a callback,
 * while the pointer handlers start press and release only when Interactable agrees.
 */
#include "game/ui/ButtonAnim.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AudioAssistant.h"

namespace game {

namespace {

// Share of the show or hide time that the fade takes beside a scale tween: with the default 0.35 s
// the fade lasts 0.2625 s, so the scale ends last and carries the completion.
constexpr float kFadeShare = 0.75f;

// A completion action for a tween callback; absent actions are skipped.
std::function<void()> Once(std::function<void()> action) {
    // Calling an empty std::function throws, so the check lets callers pass no action at all.
    return [action = std::move(action)] {
        if (action) action();
    };
}

}  // namespace

engine::CanvasGroup& ButtonAnim::CanvasGroup() {
    if (!_canvasGroup) {
        engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        _canvasGroup = group ? group : &gameObject().AddComponent<engine::CanvasGroup>();
    }
    // The lookup runs again whenever the cached Ref tests false, so the reference returned here is
    // never taken from a null Ref.
    return *_canvasGroup;
}

engine::Button* ButtonAnim::button() {
    if (!_qoBtn) _qoBtn = GetComponent<engine::Button>();
    return _qoBtn.get();
}

bool ButtonAnim::Interactable() {
    // An object without a Button counts as not interactable, so its presses and releases are
    // ignored.
    engine::Button* b = button();
    return b && b->IsInteractable();
}

void ButtonAnim::StopTweens() {
    engine::DOKill(transform());
    // Tests the field instead of calling CanvasGroup(), which would add a component just to stop
    // tweens. The fades here get their group from CanvasGroup(), so an unset field means none was
    // started on it.
    if (_canvasGroup) engine::DOKill(*_canvasGroup);
}

// Takes and returns the same tween by reference, so the call can be nested in ApplyEasing; callers
// need a named tween, as a temporary cannot bind to it.
engine::Tween& ButtonAnim::Clocked(engine::Tween& tween) const { return tween.SetUpdate(unscaleTime); }

void ButtonAnim::ShowAnim(std::function<void()> onComplete) {
    StopTweens();
    engine::CanvasGroup& group = CanvasGroup();
    // A previous HideAnim may have left alpha at 0 or the scale shrunk. Both are restored first,
    // so type None shows the button at full size and FadeIn does not fade in a shrunken one.
    group.set_alpha(1.0f);
    engine::Transform& t = transform();
    t.set_localScale(engine::Vector3::one());

    switch (showAnimType) {
        case ShowAnimType::None:
            if (onComplete) onComplete();
            return;
        case ShowAnimType::FadeIn: {
            group.set_alpha(0.0f);
            engine::Tween fade = engine::DOFade(group, 1.0f, showAnimTime);
            ApplyEasing(Clocked(fade), showAnimEasingType, showAnimCurve).OnComplete(Once(std::move(onComplete)));
            return;
        }
        case ShowAnimType::FromScale: {
            t.set_localScale({initScale.x, initScale.y, 1.0f});
            engine::Tween main;
            if (separateAxisShowAnim) {
                engine::Tween x = engine::DOScaleX(t, 1.0f, showAnimTime);
                ApplyEasing(Clocked(x), showAnimXAxisEasingType, showAnimXAxisCurve);
                // Both axes run for the same time, so the Y tween can stand for the pair when the
                // completion is attached.
                main = engine::DOScaleY(t, 1.0f, showAnimTime);
                ApplyEasing(Clocked(main), showAnimYAxisEasingType, showAnimYAxisCurve);
            } else {
                main = engine::DOScale(t, engine::Vector3::one(), showAnimTime);
                ApplyEasing(Clocked(main), showAnimEasingType, showAnimCurve);
            }
            group.set_alpha(0.0f);
            engine::Tween fade = engine::DOFade(group, 1.0f, showAnimTime * kFadeShare);
            ApplyEasing(Clocked(fade), showAnimEasingType, showAnimCurve);
            main.OnComplete(Once(std::move(onComplete)));
            return;
        }
    }
}

void ButtonAnim::HideAnim(std::function<void()> onComplete) {
    // Unlike ShowAnim, nothing is reset here: the hide starts from the current alpha and scale, so
    // interrupting a show does not jump. The object stays active afterwards, and anything more is
    // up to onComplete.
    StopTweens();
    engine::CanvasGroup& group = CanvasGroup();
    engine::Transform& t = transform();

    switch (hideAnimType) {
        case HideAnimType::None:
            if (onComplete) onComplete();
            return;
        case HideAnimType::FadeOut: {
            engine::Tween fade = engine::DOFade(group, 0.0f, hideAnimTime);
            ApplyEasing(Clocked(fade), hideAnimEasingType, hideAnimCurve).OnComplete(Once(std::move(onComplete)));
            return;
        }
        case HideAnimType::ToScale: {
            engine::Tween main;
            if (separateAxisHideAnim) {
                engine::Tween x = engine::DOScaleX(t, targetScale.x, hideAnimTime);
                ApplyEasing(Clocked(x), hideAnimXAxisEasingType, hideAnimXAxisCurve);
                main = engine::DOScaleY(t, targetScale.y, hideAnimTime);
                ApplyEasing(Clocked(main), hideAnimYAxisEasingType, hideAnimYAxisCurve);
            } else {
                main = engine::DOScale(t, {targetScale.x, targetScale.y, 1.0f}, hideAnimTime);
                ApplyEasing(Clocked(main), hideAnimEasingType, hideAnimCurve);
            }
            engine::Tween fade = engine::DOFade(group, 0.0f, hideAnimTime * kFadeShare);
            ApplyEasing(Clocked(fade), hideAnimEasingType, hideAnimCurve);
            main.OnComplete(Once(std::move(onComplete)));
            return;
        }
    }
}

void ButtonAnim::PressAnim() {
    if (pressAnimType != PressAnimType::Scale) return;
    // Only transform tweens are killed, so a fade in progress on the canvas group carries on.
    engine::DOKill(transform());
    engine::Tween press =
        engine::DOScale(transform(), {pressedTargetScale.x, pressedTargetScale.y, 1.0f}, pressAnimTime);
    ApplyEasing(Clocked(press), pressAnimEasingType, pressAnimCurve);
}

void ButtonAnim::ReleaseAnim() {
    if (pressAnimType != PressAnimType::Scale) return;
    engine::DOKill(transform());
    // Returns to full scale from wherever the press got to, so a quick tap released halfway needs
    // no special case.
    engine::Tween release = engine::DOScale(transform(), engine::Vector3::one(), releaseAnimTime);
    ApplyEasing(Clocked(release), releaseAnimEasingType, releaseAnimCurve);
}

void ButtonAnim::OnPointerDown(engine::PointerEventData&) {
    if (!Interactable()) return;
    PressAnim();
}

void ButtonAnim::OnPointerUp(engine::PointerEventData&) {
    if (!Interactable()) return;
    ReleaseAnim();
    // Does not depend on pressAnimType: ReleaseAnim may return at once and the sound is still
    // requested.
    AudioAssistant::Shot(btnSound);
}

}  // namespace game
