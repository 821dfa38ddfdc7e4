#pragma once

namespace engine {

// Something that sets rectangles during a layout pass: layout groups place
// their children, size fitters size their own object. Called parents first,
// widths for the whole tree before heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
