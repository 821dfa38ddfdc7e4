/*
 * Folds the enabled groups met on the walk from an object up to its root into one effect,
 * multiplying alphas and combining the two flags so that one false wins.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::set_alpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        const RectTransform* rt = RectTransform::Find(t->gameObject());
        const std::vector<CanvasGroup*> groups = rt ? rt->parts().groups : t->gameObject().GetComponents<CanvasGroup>();
        for (CanvasGroup* g : groups) {
            if (!g->enabled() || g->destroying()) continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        // Checked after the inner loop, so every enabled group on the stopping object still
        // counts, whatever their order.
        if (stop) break;
    }
    return e;
}

}  // namespace engine
