/*
 * Resizes the object along one axis to the minimum or preferred size that LayoutUtility reports,
 * and does nothing without a RectTransform.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = fit_[axis];
    RectTransform* rt = RectTransform::Find(gameObject());
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    const auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // Setting the size only when it differs avoids touching the transform on a pass that changes
    // nothing.
    if (rt->size()[axis] != size) rt->SetSizeWithCurrentAnchors(a, size);
}

}  // namespace engine
