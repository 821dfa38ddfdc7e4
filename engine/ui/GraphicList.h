#pragma once

#include <vector>

#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;

// The graphics of the given root canvases in drawing order, back to front:
// canvases by sorting order (a nested canvas that overrides sorting is
// sorted on its own), within one, parents before children and earlier
// siblings before later ones. Each entry carries what its canvas groups and
// masks make of it. Valid only until the scene next changes (same frame).
class GraphicList {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;  // screen pixels, when clipped
        int sortingOrder = 0;
        Affine2D toScreen;  // the graphic's rectangle space to screen pixels
    };

    static std::vector<Entry> Build(const std::vector<Canvas*>& roots);
};

}  // namespace engine
