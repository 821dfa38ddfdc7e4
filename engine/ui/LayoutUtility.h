#pragma once

namespace engine {

class GameObject;
class ILayoutElement;
class RectTransform;

// The sizes an object asks for, as layout groups read them: among the
// active layout elements on the object, the highest priority with an
// answer (>= 0) wins, and the largest among equals. Axis 0 is width, 1 height.
class LayoutUtility {
public:
    LayoutUtility() = delete;

    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether the object is left out of its parent's layout.
    static bool IgnoresLayout(const GameObject& object);

private:
    using Getter = float (*)(const ILayoutElement&, int axis);
    static float Property(const RectTransform& rect, int axis, Getter getter, float fallback);
};

}  // namespace engine
