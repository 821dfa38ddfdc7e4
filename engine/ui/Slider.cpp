/*
 * Turns a press or drag into a value and shows that value by moving anchors. Pointer events go
 * through UpdateDrag, which converts the position into a fraction of the track, and on to Set,
 * where the value is clamped, stored, drawn and announced. offset_ is written on press and read by
 * later drags, so a drag relies on the press before it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnEnable() {
    // Brings the stored value into range silently. The explicit redraw is still needed because Set
    // returns early when the value is unchanged.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::set_minValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    max_ = v;
    // A new limit may move the value, which then notifies. Even when the value stays, its
    // normalized position changes, hence the redraw below: 5 sits at 0.5 in 0..10 but at 0.25 in
    // 0..20.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // min_ may be above max_, so the limits are ordered before clamping.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Dispatch(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::set_normalizedValue(float t) { set_value(Mathf::Lerp(min_, max_, t)); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->set_fillAmount(n);
        } else {
            // Across the axis the fill spans the whole parent; along it n = 0.25 gives anchors
            // 0..0.25, or 0.75..1 when reversed.
            Vector2 lo = Vector2::zero(), hi = Vector2::one();
            if (reversed())
                lo[a] = 1.0f - n;
            else
                hi[a] = n;
            if (!(fill->anchorMin() == lo) || !(fill->anchorMax() == hi)) fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        if (!(handle->anchorMin() == lo) || !(handle->anchorMax() == hi)) handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::ClickRect() const {
    // Anchors are fractions of the parent, so the parent is the track the pointer is measured
    // against.
    if (RectTransform* h = handleRect_.get()) return h->parentRect();
    if (RectTransform* f = fillRect_.get()) return f->parentRect();
    return nullptr;
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect_.get();
    Vector2 local;
    if (handle && handle->ContainsScreenPoint(eventData.position) &&
        handle->ScreenPointToLocal(eventData.position, local)) {
        // Grabbing the handle keeps it under the finger where it was taken.
        offset_ = local - handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const int a = axis();
    const Rect r = area->rect();
    if (r.size()[a] <= 0.0f) return;
    Vector2 local;
    if (!area->ScreenPointToLocal(eventData.position, local)) return;
    local -= r.position();
    // On a track 200 wide, a local x of 60 with an offset of 10 gives 50 / 200 = 0.25, or 0.75
    // when reversed.
    const float t = Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
    set_normalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine
