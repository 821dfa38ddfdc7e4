/*
 * Flattens the object trees under the root canvases into one back-to-front list. Build opens a
 * batch per active root and Walk fills it depth first, adding a further batch wherever a nested
 * canvas overrides sorting. Group alpha, press blocking and the clip rectangle travel down in a
 * State passed by value, so a change reaches an object's descendants but not its siblings. At the
 * end the batches are sorted by order and joined.
 */
#include "engine/ui/GraphicList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Batch {
    int order = 0;
    std::vector<GraphicList::Entry> entries;
};

struct State {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// `batch` is an index, not a reference, because deeper calls push to `batches` and may reallocate
// it. `isBatchRoot` stops a root canvas from opening a second batch for itself.
void Walk(const Transform& t, const Affine2D& toScreen, std::size_t batch, State state, std::vector<Batch>& batches,
          bool isBatchRoot) {
    const GameObject& obj = t.gameObject();
    if (!obj.activeSelf() || obj.destroying()) return;
    const RectTransform* rt = RectTransform::Find(obj);
    if (!rt) {
        // Not a UI object: nothing of it is drawn, but its children may be.
        for (const Transform* child : t.children())
            Walk(*child, Affine2D::Compose(toScreen, Affine2D::FromLocal(*child)), batch, state, batches, false);
        return;
    }
    const RectTransform::Parts& parts = rt->parts();

    if (Canvas* canvas = parts.canvas; canvas && !isBatchRoot) {
        // A disabled nested canvas hides its whole subtree, not only its own graphics.
        if (!canvas->enabled()) return;
        if (canvas->overrideSorting()) {
            batches.push_back({canvas->sortingOrder(), {}});
            batch = batches.size() - 1;
        }
    }
    // The reset comes before any multiplying, so one group that ignores its parents drops the
    // inherited values, yet all enabled groups on this object still count. The clip is not reset.
    bool reset = false;
    for (const CanvasGroup* g : parts.groups) reset = reset || (g->enabled() && g->ignoreParentGroups());
    if (reset) {
        state.alpha = 1.0f;
        state.blocks = true;
    }
    for (const CanvasGroup* g : parts.groups) {
        if (!g->enabled()) continue;
        state.alpha *= g->alpha();
        state.blocks = state.blocks && g->blocksRaycasts();
    }

    for (Graphic* g : parts.graphics) {
        if (!g->enabled()) continue;
        GraphicList::Entry e;
        e.graphic = g;
        e.alpha = state.alpha;
        e.blocksRaycasts = state.blocks;
        e.clipped = state.clipped;
        e.clip = state.clip;
        e.sortingOrder = batches[batch].order;
        e.toScreen = toScreen;
        batches[batch].entries.push_back(e);
    }

    // Applied after this object's own graphics were listed, so a mask clips its descendants only.
    if (const RectMask2D* mask = parts.mask; mask && mask->enabled()) {
        const Rect local = rt->rect();
        const Vector2 p[4] = {toScreen.Apply(local.min()), toScreen.Apply({local.xMax(), local.yMin()}),
                              toScreen.Apply(local.max()), toScreen.Apply({local.xMin(), local.yMax()})};
        // The clip is the upright box around the four mapped corners: a 100 by 100 mask turned by
        // 45 degrees clips to about 141 by 141.
        Vector2 lo = p[0], hi = p[0];
        for (const Vector2& v : p) {
            lo = Vector2::Min(lo, v);
            hi = Vector2::Max(hi, v);
        }
        const Rect r = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
        state.clip = state.clipped ? state.clip.Intersect(r) : r;
        state.clipped = true;
    }
    for (const Transform* child : t.children())
        Walk(*child, Affine2D::Compose(toScreen, Affine2D::FromLocal(*child)), batch, state, batches, false);
}

}  // namespace

std::vector<GraphicList::Entry> GraphicList::Build(const std::vector<Canvas*>& roots) {
    std::vector<Batch> batches;
    for (Canvas* root : roots) {
        if (!root || !root->isActiveAndEnabled()) continue;
        batches.push_back({root->sortingOrder(), {}});
        // Groups above the canvas still count.
        State start;
        if (const Transform* above = root->transform().parent()) {
            const CanvasGroup::Effect e = CanvasGroup::EffectOn(above->gameObject());
            start.alpha = e.alpha;
            start.blocks = e.blocksRaycasts;
        }
        Walk(root->transform(), Affine2D::FromTransform(root->transform()), batches.size() - 1, start, batches, true);
    }
    std::vector<std::size_t> order(batches.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stability matters for equal orders: roots keep the order given, and a nested batch, created
    // after its parent's, draws over it.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return batches[a].order < batches[b].order; });
    std::vector<Entry> out;
    std::size_t total = 0;
    for (const Batch& b : batches) total += b.entries.size();
    out.reserve(total);
    for (std::size_t i : order)
        for (const Entry& e : batches[i].entries) out.push_back(e);
    return out;
}

}  // namespace engine
