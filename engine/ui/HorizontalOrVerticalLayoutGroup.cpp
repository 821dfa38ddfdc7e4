/*
 * Computes a row's or column's size needs and then places the children, one axis at a time.
 * CalcAlongAxis sums child sizes along the direction of the row or column, takes the largest
 * across it, and stores the totals. SetChildrenAlongAxis reads those totals, so it has to run
 * after CalcAlongAxis for the same axis. Both get their numbers from ChildSizes, which keeps
 * measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A child the group doesn't control reports its current size as both minimum and preferred.
// Force-expand still gives it a flexible share, which widens its cell but not the child.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (!control_[axis]) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when `axis` runs across the layout: the width of a column or the height of a row.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<RectTransform*> children = rectChildren();
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        // The loop added a gap per child, but n children have only n - 1 gaps between them.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().size()[axis];
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    const std::vector<RectTransform*> children = rectChildren();
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, min, preferred, flexible);
            // The inner max keeps the upper bound from falling below the lower, which std::clamp
            // requires. With inner 80, min 20 and preferred 50, a rigid child gets 50 and a
            // flexible one 80.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? this->padding().left : this->padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred(axis);
    // Spare room goes to flexible children by weight. Size 300 with a preferred total of 210
    // leaves 90; weights 1 and 2 make the multiplier 30, so the children gain 30 and 60. With no
    // weights the whole block is aligned instead.
    if (surplus > 0.0f) {
        if (totalFlexible(axis) == 0.0f)
            pos = StartOffset(axis, totalPreferred(axis) - padding);
        else if (totalFlexible(axis) > 0.0f)
            flexibleMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise size 150 between totals of 100 and 200 gives
    // 0.5, putting each child halfway between its minimum and preferred size; below the total
    // minimum, children stay at their minimums and overflow.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // An uncontrolled child is aligned inside its cell: 100 wide in a cell of 130 at
            // alignment 0.5 shifts it by 15.
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
