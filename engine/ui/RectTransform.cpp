/*
 * Keeps a rectangle's anchors, pivot, size delta and anchored position in step with the local
 * position of its Transform. Sizes are derived from the parent's size on demand and cached against
 * the engine's layout version, which the setters bump when a value really changes. Place writes
 * the position out and remembers what it wrote; Adopt compares the Transform with that record, so
 * a move made from outside becomes a new anchored position. Setters therefore adopt first, then
 * bump the version, store the value and place the rectangle and the children that depend on it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// A difference on either axis is enough: the size then takes a share of the parent's size.
bool Stretches(const RectTransform& rt) {
    return rt.anchorMin().x != rt.anchorMax().x || rt.anchorMin().y != rt.anchorMax().y;
}

}  // namespace

void RectTransform::Awake() {
    transform().WatchForLayout();
    Adopt();
}

RectTransform* RectTransform::Find(const GameObject& object) {
    // The class is final, so comparing the exact type is enough (and far
    // cheaper than a dynamic cast).
    for (const auto& c : object.components()) {
        // typeid gives the dynamic type only through a reference to the object, not through the
        // pointer.
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform) && !c->destroying()) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

unsigned long long RectTransform::LayoutVersion() const { return gameObject().engine().layoutVersion(); }

// Call it with the old value still at hand. Equal values leave the version alone, so setting the
// same size again keeps the cached sizes and parts valid.
void RectTransform::Resized(Vector2 before, Vector2 after) {
    if (before.x != after.x || before.y != after.y) gameObject().engine().BumpLayoutVersion();
}

const RectTransform::Parts& RectTransform::parts() const {
    // Components only come and go with a new layout version.
    const unsigned long long version = LayoutVersion();
    if (partsValid_ && partsVersion_ == version) return parts_;
    partsVersion_ = version;
    const auto& comps = gameObject().components();
    // A new version often leaves this object's components as they were. The addresses, destroying
    // flags and count are compared first, which spares the dynamic casts below.
    std::uintptr_t signature = 0;
    for (const auto& c : comps)
        signature += reinterpret_cast<std::uintptr_t>(c.get()) * 31u + (c->destroying() ? 1u : 0u);
    bool valid = partsValid_ && comps.size() == partsCount_ && signature == partsSignature_;
    // A new component can reuse the address of a freed one and give the same signature; the dead
    // Ref gives it away.
    if (valid)
        for (const Ref<Component>& r : partsHeld_)
            if (!r) valid = false;
    if (valid) return parts_;

    // Rebuilt in place, so a reference returned earlier now shows the new lists. Disabled
    // components are kept as well, and readers must test enabled() themselves.
    parts_ = Parts{};
    partsHeld_.clear();
    // Groups wait here and are appended last, so size fitters come first whatever the component
    // order.
    std::vector<Parts::Piece<ILayoutController>> groups;
    for (const auto& c : comps) {
        Component* comp = c.get();
        if (comp->destroying()) continue;
        bool held = false;
        if (auto* cv = dynamic_cast<Canvas*>(comp)) {
            parts_.canvas = cv;
            held = true;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            parts_.groups.push_back(g);
            held = true;
        } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
            parts_.mask = m;
            held = true;
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            parts_.graphics.push_back(gr);
            held = true;
        }
        // Tested apart from the chain above, since one component can play several roles: a
        // LayoutGroup is both an element and a controller.
        if (auto* e = dynamic_cast<ILayoutElement*>(comp)) {
            parts_.elements.push_back({comp, e});
            held = true;
        }
        if (auto* l = dynamic_cast<ILayoutController*>(comp)) {
            (dynamic_cast<ContentSizeFitter*>(comp) ? parts_.controllers : groups).push_back({comp, l});
            held = true;
        }
        if (held) partsHeld_.emplace_back(comp);
    }
    parts_.controllers.insert(parts_.controllers.end(), groups.begin(), groups.end());
    partsCount_ = comps.size();
    partsSignature_ = signature;
    partsValid_ = true;
    return parts_;
}

// Null for a nested canvas, whose rectangle is then sized and placed by its anchors like any
// other.
const Canvas* RectTransform::RootCanvasHere() const {
    const Canvas* c = parts().canvas;
    return c && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    // Only a found rectangle is served from the cache. A parent without one is searched again on
    // each call, so a RectTransform added to it later is noticed.
    if (cachedParent_.get() == p)
        if (RectTransform* r = cachedParentRect_.get()) return r;
    RectTransform* r = Find(p->gameObject());
    cachedParent_ = p;
    cachedParentRect_ = r;
    return r;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Vector2 RectTransform::size() const {
    // The root canvas reads the screen live; everything below it keeps its size
    // until something it depends on changes.
    if (const Canvas* c = RootCanvasHere()) return c->canvasSize();
    const unsigned long long version = LayoutVersion();
    if (sizeVersion_ == version) return size_;
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2::zero();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 10, the width is 200 *
    // 0.5 + 10 = 110.
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    sizeVersion_ = version;
    return size_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    // The pivot is the local origin: a 200 x 100 rectangle with pivot (0.5, 0) starts at (-100,
    // 0).
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2::zero();
    const Rect pr = parent->rect();
    // The pivot picks the point between the two anchors. In a parent spanning -100 to 100, anchors
    // 0 and 1 with pivot 0.25 give -50.
    const Vector2 t = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

void RectTransform::Adopt() const {
    const Vector3 lp = transform().localPosition();
    Transform* parent = transform().parent();
    // The flag is set before Place, which calls Adopt again and would otherwise recurse without
    // end.
    if (!synced_) {
        // A new rectangle starts on its anchor reference point.
        synced_ = true;
        anchoredPosition_ = Vector2::zero();
        written_ = {lp.x, lp.y};
        writtenReference_ = AnchorReference();
        writtenParent_ = parent;
        const_cast<RectTransform*>(this)->Place();
        return;
    }
    if (lp.x == written_.x && lp.y == written_.y) return;
    // Someone moved the Transform itself. After a reparent that kept the
    // world position, the move is measured from the new parent's rectangle.
    const Vector2 reference = writtenParent_.get() == parent ? writtenReference_ : AnchorReference();
    anchoredPosition_ = Vector2(lp.x, lp.y) - reference;
    written_ = {lp.x, lp.y};
}

void RectTransform::Place() {
    Adopt();
    if (RootCanvasHere()) return;  // the canvas places itself on the screen
    const Vector2 reference = AnchorReference();
    const Vector2 target = reference + anchoredPosition_;
    const Vector3 lp = transform().localPosition();
    if (lp.x != target.x || lp.y != target.y) transform().set_localPosition({target.x, target.y, lp.z});
    written_ = target;
    writtenReference_ = reference;
    writtenParent_ = transform().parent();
    placedVersion_ = LayoutVersion();
}

void RectTransform::PlaceChildren() {
    for (Transform* child : transform().children()) {
        RectTransform* rt = Find(child->gameObject());
        if (!rt) continue;
        rt->Place();
        // A child's own children only move when the child's size follows ours.
        if (Stretches(*rt)) rt->PlaceChildren();
    }
}

void RectTransform::SizeChanged() {
    // Its own position may shift too, because the anchor reference depends on the anchors and the
    // pivot.
    Place();
    PlaceChildren();
}

void RectTransform::Sync() {
    // The anchor reference only moves with a new layout version; the anchored position
    // only with a setter (which places at once) or a move of the Transform.
    if (synced_ && placedVersion_ == LayoutVersion() && writtenParent_.get() == transform().parent()) {
        const Vector3 lp = transform().localPosition();
        if (lp.x == written_.x && lp.y == written_.y) return;
    }
    Place();
}

void RectTransform::set_anchorMin(Vector2 v) {
    // Adopting first measures an outside move against the old anchors. The version must be bumped
    // before SizeChanged, or the children would be placed from the cached old size.
    Adopt();
    Resized(anchorMin_, v);
    anchorMin_ = v;
    SizeChanged();
}

void RectTransform::set_anchorMax(Vector2 v) {
    Adopt();
    Resized(anchorMax_, v);
    anchorMax_ = v;
    SizeChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Adopt();
    Resized(anchorMin_, min);
    Resized(anchorMax_, max);
    anchorMin_ = min;
    anchorMax_ = max;
    SizeChanged();
}

void RectTransform::set_pivot(Vector2 v) {
    Adopt();
    Resized(pivot_, v);  // the children's anchor points move with it
    pivot_ = v;
    SizeChanged();
}

void RectTransform::set_sizeDelta(Vector2 v) {
    Adopt();
    Resized(sizeDelta_, v);
    sizeDelta_ = v;
    SizeChanged();
}

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    // Without this, the Adopt inside Place could overwrite the new value with an outside move, or
    // with zero on first use.
    Adopt();
    if (v.x != anchoredPosition_.x || v.y != anchoredPosition_.y) TouchLayoutInputs();
    anchoredPosition_ = v;
    // The children need no placing: their local positions are relative to this Transform and the
    // size is unchanged.
    Place();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2::one() - pivot_); }

void RectTransform::set_offsetMin(Vector2 v) {
    // Moves the minimum corner and leaves offsetMax alone. With pivot 0.5, size delta 100 and
    // anchored position 0, going from -50 to -30 gives offset 20, size delta 80 and anchored
    // position 10, so offsetMax stays 50.
    const Vector2 offset = v - offsetMin();
    Adopt();
    Resized(sizeDelta_, sizeDelta_ - offset);
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2::one() - pivot_);
    SizeChanged();
}

void RectTransform::set_offsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    Adopt();
    Resized(sizeDelta_, sizeDelta_ + offset);
    sizeDelta_ += offset;
    // The size grows by the whole offset and the pivot moves by its share, which keeps offsetMin
    // where it was.
    anchoredPosition_ += offset * pivot_;
    SizeChanged();
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::set_localScale(const Vector3& s) { transform().set_localScale(s); }

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(corners[i]);
}

Affine2D RectTransform::localToWorld() const { return Affine2D::FromTransform(transform()); }

Rect RectTransform::worldRect() const {
    const Affine2D m = localToWorld();
    const Rect r = rect();
    // All four corners are needed because rotation can make any of them the extreme one; the
    // result is the enclosing box, not the rotated shape.
    const Vector2 pts[4] = {m.Apply(r.min()), m.Apply({r.xMin(), r.yMax()}), m.Apply(r.max()),
                            m.Apply({r.xMax(), r.yMin()})};
    Vector2 lo = pts[0], hi = pts[0];
    for (const Vector2& p : pts) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransform::canvasRect() const {
    const Rect world = worldRect();
    Canvas* c = canvas();
    if (!c) return world;
    Canvas* root = c->rootCanvas();
    const float s = root->scaleFactor();
    const Rect screen = root->pixelRect();
    // With a scale factor of 2 and the canvas starting at 100, a world x of 300 becomes 100 and a
    // width of 80 becomes 40.
    return {(world.x - screen.x) / s, (world.y - screen.y) / s, world.width / s, world.height / s};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    Affine2D inverse;
    // On failure `local` is left untouched, so callers must check the result before reading it.
    if (!localToWorld().Invert(inverse)) return false;
    local = inverse.Apply(screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->size()[i] : 0.0f;
    Vector2 sd = sizeDelta_;
    // Solves the formula in size() for the delta: a width of 150 in a parent 200 wide with an
    // anchor span of 0.5 needs 50.
    sd[i] = value - parentSize * (anchorMax_[i] - anchorMin_[i]);
    set_sizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    const float anchor = end ? 1.0f : 0.0f;
    Adopt();
    // Copied because the members change one axis at a time, before Resized can compare them.
    const Vector2 oldMin = anchorMin_, oldMax = anchorMax_, oldDelta = sizeDelta_;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = value;
    Resized(oldMin, anchorMin_);
    Resized(oldMax, anchorMax_);
    Resized(oldDelta, sizeDelta_);
    // Places the pivot so that the near edge sits `inset` inside the parent. For the right edge
    // with inset 10, size 40 and pivot 0.25 this is -10 - 30 = -40, and the rectangle spans -50 to
    // -10 from that edge.
    anchoredPosition_[i] = end ? -inset - value * (1.0f - pivot_[i]) : inset + value * pivot_[i];
    SizeChanged();
}

}  // namespace engine
