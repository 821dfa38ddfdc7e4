/*
 * Turns drags, release velocity and normalized positions into anchored-position changes of the
 * content. Both rectangles are measured in the viewport's space, and CalculateOffset compares them
 * to find the move that would bring the content back over the view. The drag handlers place the
 * content directly while a drag lasts. LateUpdate springs or glides it once the drag is over,
 * samples velocity during the drag and reports position changes. velocity_ carries the motion from
 * one phase to the next, and prevPosition_ is meaningful only while hasPrev_ is set.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::set_content(RectTransform* content) {
    content_ = content;
    // Forgets the old content's position, so the switch is neither measured as velocity nor
    // reported as a scroll.
    hasPrev_ = false;
}

void ScrollRect::set_viewport(RectTransform* viewport) { viewport_ = viewport; }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::Find(gameObject());
}

Rect ScrollRect::viewBounds() const {
    const RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
    const RectTransform* c = content_.get();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        // All four corners are converted because a rotated or scaled content has no fixed lowest
        // or highest corner; the result is their bounding box in viewport space.
        const Vector3 p = v->transform().InverseTransformPoint(w);
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    Rect bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Rect view = v->rect();
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = view.size()[a] - bounds.size()[a];
        if (excess <= 0.0f) continue;
        // Shares the missing size out by the pivot. With a view 100 wide, content at 0..40 and
        // pivot 0, excess is 60 and the centre 20 + 30 = 50, giving 0..100: the left edge stays
        // put. Pivot 1 gives -60..40, keeping the right edge.
        float centre = bounds.center()[a] - excess * (pivot[a] - 0.5f);
        float half = view.size()[a] * 0.5f;
        if (a == 0) {
            bounds.x = centre - half;
            bounds.width = view.width;
        } else {
            bounds.y = centre - half;
            bounds.height = view.height;
        }
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Rect content = contentBounds();
    const Rect view = viewBounds();
    const bool axes[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float min = content.min()[a] + delta[a];
        const float max = content.max()[a] + delta[a];
        const float maxOffset = view.max()[a] - max;
        const float minOffset = view.min()[a] - min;
        // A negative minOffset means a gap at the left or bottom: view 0..100 and content 20..220
        // give -20. Both gaps cannot occur together, since contentBounds is at least view-sized.
        // The 0.001 tolerance keeps rounding from counting as an overshoot.
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows with the overshoot but stays below viewSize: 100 past the edge of a 100-unit view
    // shows as (1 - 1/1.55) * 100, about 35.5. The sign of `over` is kept.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // A locked axis keeps its current value, whatever the caller computed for it.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!(position == current)) c->set_anchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    if (!isActiveAndEnabled() || !content_ || !v) return;
    // The start point is stored in viewport space; when the conversion fails no drag begins, and
    // OnDrag then ignores the moves.
    if (!v->ScreenPointToLocal(eventData.position, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* v = viewport();
    if (!dragging_ || !isActiveAndEnabled() || !content_ || !v) return;
    Vector2 local;
    if (!v->ScreenPointToLocal(eventData.position, local)) return;
    // Measured from the drag's start rather than the last event, so the elastic resistance below
    // does not build up from one event to the next.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The bounds reflect where the content is now, so the offset needs the step from there, not
    // from contentStart_.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Rect view = viewBounds();
        // Adding the offset put the content exactly at the edge; this gives back the damped part
        // of the overshoot.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, so LateUpdate can glide on from the drag's speed.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = engine().time().unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    // Guards the division by dt below and skips motion on a frame with no elapsed time.
    if (dt > 0.0f) {
        if (!dragging_ && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero()))) {
            const Vector2 start = c->anchoredPosition();
            Vector2 position = start;
            for (int a = 0; a < 2; ++a) {
                // An axis outside its bounds springs back even without inertia. SmoothDamp updates
                // `speed`, which is stored so the next frame continues the same curve.
                if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
                    float speed = velocity_[a];
                    position[a] =
                        Mathf::SmoothDamp(start[a], start[a] + offset[a], speed, elasticity_, Mathf::Infinity, dt);
                    if (std::abs(speed) < 1.0f) speed = 0.0f;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, 13.5% of the speed is left after one second.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0.0f;
                }
            }
            if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - start);
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_ && hasPrev_) {
            const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            // Blends in a share of the latest speed, 20% at dt = 0.02, so one uneven frame does
            // not decide the release velocity.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
        }
    }
    const Vector2 now = c->anchoredPosition();
    // The first pass after a reset only records the position, without notifying. This must follow
    // the velocity sampling, which needs the previous frame's value.
    if (!hasPrev_ || !(now == prevPosition_)) {
        const bool notify = hasPrev_;
        prevPosition_ = now;
        hasPrev_ = true;
        if (notify) onValueChanged.Dispatch(normalizedPosition());
    }
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Rect content = contentBounds();
    const Rect view = viewBounds();
    const float hidden = content.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the result is 1 if the content lies
    // left of or below the view's edge, otherwise 0.
    if (hidden <= 0.001f) return view.min()[axis] > content.min()[axis] + 0.001f ? 1.0f : 0.0f;
    return (view.min()[axis] - content.min()[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }

void ScrollRect::set_normalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Rect content = contentBounds();
    const Rect view = viewBounds();
    const float hidden = content.size()[axis] - view.size()[axis];
    // For a view at 0..100 and content at -50..150, hidden is 100; value 1 wants the content's
    // lower edge at -100, so the anchored position drops by 50.
    const float wantMin = view.min()[axis] - value * hidden;
    Vector2 ap = c->anchoredPosition();
    const float next = ap[axis] + wantMin - content.min()[axis];
    if (std::abs(ap[axis] - next) > 0.01f) {
        ap[axis] = next;
        // Written directly, so an axis locked against dragging can still be positioned from code.
        c->set_anchoredPosition(ap);
        velocity_[axis] = 0.0f;
    }
}

}  // namespace engine
