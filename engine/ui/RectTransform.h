#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class ILayoutController;
class ILayoutElement;
class RectMask2D;
class Transform;

// The rectangle of a UI object, next to its Transform. Anchors (fractions of
// the parent rectangle), pivot, size delta and anchored position decide the
// rectangle in the parent's space; scale and rotation come from the
// Transform. The RectTransform keeps the Transform's local x/y in step:
// local position = anchor reference point + anchored position, where the
// reference is the point of the parent rectangle found by lerping the anchors
// by the pivot. Moving the Transform directly (a tween of its local
// position) is adopted as a new anchored position.
//
// Under a screen-space canvas the world space is the screen: world x/y are
// pixels from the bottom-left corner.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);
    Vector3 localScale() const;
    void set_localScale(const Vector3& s);

    // Size in the parent's units (canvas units).
    Vector2 size() const;
    // The rectangle in its own space: the pivot at the origin.
    Rect rect() const;

    // Corners in world space (screen pixels under an overlay canvas):
    // bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // The world corners' bounding box (screen pixels under an overlay canvas).
    Rect worldRect() const;
    // The same box in the root canvas's units, from the canvas's bottom-left corner.
    Rect canvasRect() const;
    // Local (pivot-relative) space to world space, x/y only.
    Affine2D localToWorld() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // False when the rectangle is squashed flat.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;

    // Keeps the anchors and changes the size delta so the size along `axis` is `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and sets the distance to it and the size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or none.
    RectTransform* parentRect() const;
    // The nearest Canvas on this object or above it.
    Canvas* canvas() const;
    // Re-adopts direct Transform moves and re-places this rectangle in the
    // parent's current rectangle (children are not visited).
    void Sync();

    // The UI components on this object, sorted by kind. Looked up again
    // whenever the object's components change, so the per-frame passes
    // (drawing, ray casts, layout) need no type tests.
    struct Parts {
        template <class I>
        struct Piece {
            Component* component;
            I* as;
        };
        Canvas* canvas = nullptr;
        std::vector<CanvasGroup*> groups;
        RectMask2D* mask = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<Piece<ILayoutElement>> elements;
        std::vector<Piece<ILayoutController>> controllers;  // size fitters first
    };
    const Parts& parts() const;
    // The RectTransform of `object`, if it has one (a quick lookup).
    static RectTransform* Find(const GameObject& object);

protected:
    void Awake() override;

private:
    friend class Canvas;

    const Canvas* RootCanvasHere() const;
    Vector2 AnchorReference() const;
    void Adopt() const;
    void Place();
    void PlaceChildren();
    void SizeChanged();
    // Tells every cached size to look again, when `before` differs from `after`.
    void Resized(Vector2 before, Vector2 after);
    unsigned long long LayoutVersion() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // What was last written to the Transform, to notice moves made there.
    mutable Vector2 anchoredPosition_;
    mutable Vector2 written_;
    mutable Vector2 writtenReference_;
    mutable Ref<Transform> writtenParent_;
    mutable bool synced_ = false;

    // Lookup caches.
    mutable Ref<Transform> cachedParent_;
    mutable Ref<RectTransform> cachedParentRect_;
    mutable Parts parts_;
    mutable std::vector<Ref<Component>> partsHeld_;  // every component sorted into parts_
    mutable std::size_t partsCount_ = 0;
    mutable std::uintptr_t partsSignature_ = 0;
    mutable bool partsValid_ = false;
    mutable unsigned long long partsVersion_ = 0;
    // size() as of the engine's layout version `sizeVersion_`.
    mutable Vector2 size_;
    mutable unsigned long long sizeVersion_ = ~0ull;
    // The layout version of the last Place(): while it holds and the Transform was not
    // moved, a Sync has nothing to do.
    unsigned long long placedVersion_ = ~0ull;
};

}  // namespace engine
