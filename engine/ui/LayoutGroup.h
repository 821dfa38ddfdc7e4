#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Base of the layout groups: places the active children of its object
// (those not ignoring layout) inside its rectangle less the padding, and
// reports the size it needs to its own parent. Children are anchored to the
// top-left corner of the group as they are placed.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void set_padding(const RectOffset& p) {
        padding_ = p;
        TouchLayoutInputs();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void set_childAlignment(TextAnchor a) {
        childAlignment_ = a;
        TouchLayoutInputs();
    }

    void CalculateLayoutInputHorizontal() override;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

protected:
    LayoutGroup() = default;

    RectTransform& rectTransform() const;
    // The children gathered at the start of this layout pass that are still alive.
    std::vector<RectTransform*> rectChildren() const;
    // 0 / 0.5 / 1 along the axis (left-to-right, top-to-bottom).
    float AlignmentOnAxis(int axis) const;
    // Where content `requiredSpace` long starts along `axis`, padding and alignment included.
    float StartOffset(int axis, float requiredSpace) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    // Anchors the child top-left and sets its position (and size) along `axis`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> children_;  // gathered at the start of each layout pass
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
