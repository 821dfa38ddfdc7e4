/*
 * Fits a root canvas to the screen area and answers scale, size and sorting queries for root and
 * nested canvases alike. Whether a canvas is a root is worked out from its ancestors on each
 * query, not stored. Enabling the canvas and the setters below end in ApplyScreen, which derives
 * area and scale, writes them to the transform and the RectTransform, and then re-places the
 * children. Nested canvases skip that step and take their scale from the root.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    engine().BumpLayoutVersion();
    engine().Subsystem<UISystem>().Register(*this);
    // A computed scale is positive, so -1 cannot match it and the next ApplyScreen on a root runs
    // in full even when the screen has not changed.
    appliedScale_ = -1.0f;
    ApplyScreen();
}

void Canvas::OnDisable() {
    engine().BumpLayoutVersion();
    // Looks the subsystem up without requiring it: with no UISystem there is nothing to unregister
    // from.
    if (UISystem* ui = engine().FindSubsystem<UISystem>()) ui->Unregister(*this);
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Find(gameObject()); }

namespace {

// Canvas is final: an exact type test finds it without a dynamic cast.
Canvas* CanvasOn(const GameObject& object) {
    for (const auto& c : object.components()) {
        const Component& component = *c;
        // A canvas already being destroyed is passed over, so canvases below it stop counting as
        // nested.
        if (typeid(component) == typeid(Canvas) && !c->destroying()) return static_cast<Canvas*>(c.get());
    }
    return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (CanvasOn(t->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Keeps overwriting `root` on the way up, so the topmost canvas wins, not the nearest.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = CanvasOn(t->gameObject())) root = c;
    return root;
}

int Canvas::renderOrder() const {
    // A nested canvas without override ignores its own order and asks the nearest canvas above,
    // which applies the same rule: under a root with order 5, a child set to 9 still answers 5.
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = CanvasOn(t->gameObject())) return c->renderOrder();
    return sortingOrder_;
}

void Canvas::set_uiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    ApplyScreen();
}

void Canvas::set_referenceResolution(Vector2 r) {
    referenceResolution_ = {std::max(1.0f, r.x), std::max(1.0f, r.y)};
    ApplyScreen();
}

void Canvas::set_matchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    ApplyScreen();
}

void Canvas::set_screenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    ApplyScreen();
}

void Canvas::set_fitSafeArea(bool on) {
    fitSafeArea_ = on;
    ApplyScreen();
}

void Canvas::set_scaleFactor(float factor) {
    // The floor keeps the division by the scale in canvasSize and ApplyScreen finite.
    constantScale_ = factor > 0.0001f ? factor : 0.0001f;
    ApplyScreen();
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms makes doubling and halving cancel out. Screen 2000x500 against 1000x1000
    // gives ratios 2 and 0.5, logs 1 and -1; match 0.5 yields 0, so scale 1, where a plain average
    // would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    if (mode == ScreenMatchMode::MatchWidthOrHeight) return ScaleFor(screen, reference, match);
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    // With ratios 2 and 1.5, Expand takes 1.5, so the canvas is never smaller than the reference
    // on either axis; the other case takes 2, so it is never larger.
    return mode == ScreenMatchMode::Expand ? std::min(byWidth, byHeight) : std::max(byWidth, byHeight);
}

Rect Canvas::Area() const {
    if (UISystem* ui = engine().FindSubsystem<UISystem>()) {
        if (fitSafeArea_) return ui->safeArea();
        const Vector2 screen = ui->screenSize();
        return {0, 0, screen.x, screen.y};
    }
    return {0, 0, UISystem::kDefaultWidth, UISystem::kDefaultHeight};
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        for (const Transform* t = transform().parent(); t; t = t->parent())
            if (const Canvas* c = CanvasOn(t->gameObject()); c && c->isRootCanvas()) return c->scaleFactor();
    }
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    const Rect area = Area();
    return ScaleFor({area.width, area.height}, referenceResolution_, matchMode_, match_);
}

Vector2 Canvas::canvasSize() const {
    if (!isRootCanvas()) {
        const RectTransform* rt = rectTransform();
        return rt ? rt->size() : Vector2::zero();
    }
    const Rect area = Area();
    return Vector2{area.width, area.height} / scaleFactor();
}

Rect Canvas::pixelRect() const {
    if (isRootCanvas()) return Area();
    const RectTransform* rt = rectTransform();
    return rt ? rt->worldRect() : Rect{};
}

void Canvas::ApplyScreen() {
    if (!isRootCanvas()) return;
    const Rect area = Area();
    const Vector2 screen{area.width, area.height};
    const float s = scaleFactor();
    Transform& t = transform();
    const Vector3 wantPosition{area.x + screen.x * 0.5f, area.y + screen.y * 0.5f, 0.0f};
    const Transform* parent = t.parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    // Dividing by the parent's scale cancels it: scale 2 under a parent of 4 needs a local 0.5. A
    // near-zero parent axis counts as 1 to avoid dividing by zero.
    const auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1.0f; };
    const Vector3 wantScale{s / safe(parentScale.x), s / safe(parentScale.y), s / safe(parentScale.z)};
    const bool moved =
        !(t.position() == wantPosition) || !(t.localScale() == wantScale) || !(t.rotation() == Quaternion::identity());
    const bool sameArea = area.x == appliedArea_.x && area.y == appliedArea_.y && area.width == appliedArea_.width &&
                          area.height == appliedArea_.height;
    // Stopping here when nothing differs avoids a layout bump and a pass over the children.
    if (!moved && sameArea && s == appliedScale_) return;
    if (moved) {
        t.set_position(wantPosition);
        t.set_rotation(Quaternion::identity());
        t.set_localScale(wantScale);
    }
    appliedArea_ = area;
    appliedScale_ = s;
    if (RectTransform* rt = rectTransform()) {
        // Readers of the root's rectangle see the screen, as they would on the phone.
        rt->anchorMin_ = rt->anchorMax_ = Vector2::zero();
        rt->pivot_ = {0.5f, 0.5f};
        // With both anchors at the same point, sizeDelta is the whole size, in canvas units: 2000
        // pixels at scale 2 become 1000. It must be set before PlaceChildren, which lays children
        // out against this rectangle.
        rt->sizeDelta_ = screen / s;
        engine().BumpLayoutVersion();
        rt->PlaceChildren();
    }
}

}  // namespace engine
