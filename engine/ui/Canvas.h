#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// The root of a piece of UI drawn over the 3D view. A root canvas covers the
// screen: its transform is placed at the screen centre and scaled by the
// scale factor, so canvas units map to pixels through the transform chain.
// Scale with screen size fits a reference resolution (1080 x 1920 by
// default) to the screen by matching its width (0), its height (1) or a mix
// in between (the weight is applied to the log of the ratios), by expanding
// (the whole reference fits inside the screen: the smaller ratio) or by
// shrinking (the reference covers the screen: the larger ratio).
//
// A root canvas that fits the safe area covers only the part of the screen the
// UI system leaves free (above a banner, say) and scales to that part.
//
// Canvases draw in ascending sorting order (later canvases of equal order on
// top). A nested canvas draws as part of its parent unless it overrides the
// sorting, in which case it is sorted on its own with its own order. Turning
// the Canvas component off hides everything under it.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Canvas() = default;

    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool on) { overrideSorting_ = on; }
    // The order this canvas is sorted by: its own when it is a root or
    // overrides, else the order of the canvas it belongs to.
    int renderOrder() const;

    RenderMode renderMode() const { return renderMode_; }
    // Both modes draw as a screen overlay; the camera is only remembered.
    void set_renderMode(RenderMode mode) { renderMode_ = mode; }
    Component* worldCamera() const { return worldCamera_.get(); }
    void set_worldCamera(Component* camera) { worldCamera_ = camera; }

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void set_uiScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float match);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void set_screenMatchMode(ScreenMatchMode mode);
    bool fitSafeArea() const { return fitSafeArea_; }
    // Root canvases only: lay out in the UI system's safe area instead of the whole screen.
    void set_fitSafeArea(bool on);
    // In constant pixel size mode, canvas units per pixel is 1 / this.
    void set_scaleFactor(float factor);
    // Screen pixels per canvas unit (the root canvas's, for nested ones).
    float scaleFactor() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas's size in its units; a root canvas covers the screen.
    Vector2 canvasSize() const;
    // The screen area of a root canvas in pixels (the safe area when it fits
    // it; of a nested one: its rectangle's bounds).
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Screen pixels per canvas unit for a screen and a reference resolution.
    static float ScaleFor(Vector2 screen, Vector2 reference, float match);
    static float ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);

    // Puts a root canvas on the current screen; the UI system calls it when
    // the screen changes and every frame before layout.
    void ApplyScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The pixels a root canvas covers.
    Rect Area() const;

    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera_;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    bool fitSafeArea_ = false;
    float constantScale_ = 1.0f;
    // What ApplyScreen last set, to skip work when nothing changed.
    Rect appliedArea_{-1.0f, -1.0f, -1.0f, -1.0f};
    float appliedScale_ = -1.0f;
};

}  // namespace engine
