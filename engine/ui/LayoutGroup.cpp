/*
 * Gathers the children a layout group will place and turns positions counted from the top-left
 * corner into anchored positions. CalculateLayoutInputHorizontal must run first in a pass, because
 * rectChildren only reads the list it leaves behind. That list holds Refs, so children that die
 * during the pass drop out.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const { return *RectTransform::Find(gameObject()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf() || child.destroying()) continue;
        RectTransform* rt = RectTransform::Find(child);
        if (!rt || LayoutUtility::IgnoresLayout(child)) continue;
        children_.emplace_back(rt);
    }
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    out.reserve(children_.size());
    for (const Ref<RectTransform>& r : children_)
        if (RectTransform* rt = r.get()) out.push_back(rt);
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

// With a width of 200, 20 of horizontal padding (10 on the left) and 100 required, 80 is spare;
// centred content starts at 10 + 40 = 50. Content too large makes the surplus negative, and it
// then sticks out according to the alignment.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const float required = requiredSpace + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rectTransform().size()[axis];
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // Both anchors on one point make sizeDelta the size itself, which the lines below rely on.
    if (child.anchorMin().x != 0 || child.anchorMin().y != 1 || child.anchorMax().x != 0 || child.anchorMax().y != 1)
        child.SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child.sizeDelta();
    if (sd[axis] != size) {
        sd[axis] = size;
        child.set_sizeDelta(sd);
    }
    Vector2 ap = child.anchoredPosition();
    // Positions count downwards but y points up, hence the minus: position 10, size 40 and pivot
    // 0.5 give 30 on x and -30 on y.
    ap[axis] = axis == 0 ? position + size * child.pivot()[axis] : -position - size * (1.0f - child.pivot()[axis]);
    child.set_anchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    if (child.anchorMin().x != 0 || child.anchorMin().y != 1 || child.anchorMax().x != 0 || child.anchorMax().y != 1)
        child.SetAnchors({0, 1}, {0, 1});
    const float size = child.sizeDelta()[axis];
    Vector2 ap = child.anchoredPosition();
    ap[axis] = axis == 0 ? position + size * child.pivot()[axis] : -position - size * (1.0f - child.pivot()[axis]);
    child.set_anchoredPosition(ap);
}

}  // namespace engine
