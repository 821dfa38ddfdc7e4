#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a subtree: every rectangle re-placed in its parent,
// then widths (layout elements children first, then layout controllers
// parents first, size fitters before groups on one object), then heights
// the same way, since a text's height follows its width. The UI system runs
// it over every canvas in frames where a layout input changed; call it to see
// the result at once.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
