#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column with `spacing` between them. With
// childControl on, the group sizes its children from their min / preferred
// / flexible sizes (less room than preferred lerps toward the minimums;
// more room goes to the flexible ones); otherwise children keep their size.
// childForceExpand makes every child flexible, spreading them over the room.
// Without flexible children, spare room places the row by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void set_spacing(float s) {
        spacing_ = s;
        TouchLayoutInputs();
    }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void set_childForceExpandWidth(bool on) {
        forceExpand_[0] = on;
        TouchLayoutInputs();
    }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void set_childForceExpandHeight(bool on) {
        forceExpand_[1] = on;
        TouchLayoutInputs();
    }
    bool childControlWidth() const { return control_[0]; }
    void set_childControlWidth(bool on) {
        control_[0] = on;
        TouchLayoutInputs();
    }
    bool childControlHeight() const { return control_[1]; }
    void set_childControlHeight(bool on) {
        control_[1] = on;
        TouchLayoutInputs();
    }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0.0f;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
};

}  // namespace engine
