#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Sizes its own object to what the object's layout elements ask for (a
// scroll view's content growing with its rows, a label growing with its text).
class ContentSizeFitter final : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;

    FitMode horizontalFit() const { return fit_[0]; }
    void set_horizontalFit(FitMode m) {
        fit_[0] = m;
        TouchLayoutInputs();
    }
    FitMode verticalFit() const { return fit_[1]; }
    void set_verticalFit(FitMode m) {
        fit_[1] = m;
        TouchLayoutInputs();
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
