/*
 * Answers what size an object asks for by polling the enabled layout elements among its cached
 * parts. The minimum, preferred and flexible queries differ in the getter they hand to Property,
 * which settles between elements by priority and then by value; 0 stands when none answers.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::Property(const RectTransform& rect, int axis, Getter getter, float fallback) {
    float value = fallback;
    int best = -1000000;
    for (const auto& piece : rect.parts().elements) {
        if (!piece.component->enabled()) continue;
        const ILayoutElement& e = *piece.as;
        const int priority = e.layoutPriority();
        if (priority < best) continue;
        const float v = getter(e, axis);
        // Skipped before `best` is raised, so a lower priority can still answer: priority 1 giving
        // -1 and priority 0 giving 100 yields 100, while priority 1 giving 50 yields 50.
        if (v < 0.0f) continue;
        if (priority > best) {
            best = priority;
            value = v;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Property(
        rect, axis, [](const ILayoutElement& e, int a) { return a == 0 ? e.minWidth() : e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = Property(
        rect, axis, [](const ILayoutElement& e, int a) { return a == 0 ? e.preferredWidth() : e.preferredHeight(); },
        0.0f);
    // A minimum of 80 with a preferred size of 50 yields 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(
        rect, axis, [](const ILayoutElement& e, int a) { return a == 0 ? e.flexibleWidth() : e.flexibleHeight(); },
        0.0f);
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    const RectTransform* rt = RectTransform::Find(object);
    // Without a RectTransform there are no cached parts to search.
    if (!rt) return false;
    for (const auto& piece : rt->parts().elements)
        if (const auto* e = dynamic_cast<const LayoutElement*>(piece.component); e && e->enabled() && e->ignoreLayout())
            return true;
    return false;
}

}  // namespace engine
