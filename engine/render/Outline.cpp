/*
 * Keeps the outline on a set of renderers in step with the highlight, and animates the target
 * ring's scale. Colour, width and highlight changes are pushed to the renderers at once while the
 * component is active; otherwise they are only stored, and OnEnable applies them. Update advances
 * ringProgress_ from 0 to 1, and the ring's scale is computed from it on demand.
 */
#include "engine/render/Outline.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Ease.h"

namespace engine {

void Outline::set_highlighted(bool on) {
    // Setting the same state again must not restart the ring's growth.
    if (on == highlighted_) return;
    highlighted_ = on;
    ringProgress_ = 0.0f;
    if (on && !explicitRenderers_) renderers_.clear();  // look again: the tree may have changed
    if (isActiveAndEnabled()) ApplyToRenderers(on);
}

void Outline::set_outlineColor(const Color& c) {
    color_ = c;
    if (highlighted_ && isActiveAndEnabled()) ApplyToRenderers(true);
}

void Outline::set_outlineWidth(float pixels) {
    width_ = pixels < 0.0f ? 0.0f : pixels;
    if (highlighted_ && isActiveAndEnabled()) ApplyToRenderers(true);
}

void Outline::SetRenderers(const std::vector<MeshRenderer*>& renderers) {
    const bool shown = highlighted_ && isActiveAndEnabled();
    // Outlines go off on the old list before it is replaced; otherwise renderers missing from the
    // new list would stay outlined.
    if (shown) ApplyToRenderers(false);
    renderers_.clear();
    for (MeshRenderer* r : renderers)
        if (r) renderers_.emplace_back(r);
    explicitRenderers_ = true;
    if (shown) ApplyToRenderers(true);
}

// Looks the tree up only when no list was given and none is cached. Turning the highlight off
// therefore reaches the same renderers that were lit.
std::vector<MeshRenderer*> Outline::Renderers() {
    if (!explicitRenderers_ && renderers_.empty())
        for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderers_.emplace_back(r);
    std::vector<MeshRenderer*> out;
    for (const auto& r : renderers_)
        if (MeshRenderer* m = r.get()) out.push_back(m);
    return out;
}

void Outline::ApplyToRenderers(bool on) {
    for (MeshRenderer* r : Renderers()) r->SetOutline(on, color_, width_);
}

float Outline::targetRingScale() const {
    if (!highlighted_) return 0.0f;
    return ringEndScale_ * EaseValue(Ease::OutBack, ringProgress_);
}

bool Outline::targetRingVisible() const {
    return ringEnabled_ && highlighted_ && isActiveAndEnabled() && targetRingScale() > 0.0f;
}

void Outline::Update() {
    if (!highlighted_ || ringProgress_ >= 1.0f) return;
    const float dt = engine().time().deltaTime();
    // With a grow time of 0.35 s, a frame of 0.07 s adds 0.2, so the ring is full after five. A
    // time of zero or less finishes it in one update and avoids the division.
    ringProgress_ = ringGrowTime_ <= 0.0f ? 1.0f : std::min(1.0f, ringProgress_ + dt / ringGrowTime_);
}

void Outline::OnEnable() {
    engine().Subsystem<RenderSystem>().Add(*this);
    if (highlighted_) ApplyToRenderers(true);
}

void Outline::OnDisable() {
    // highlighted_ stays set, so enabling the component again brings the outline back.
    if (highlighted_) ApplyToRenderers(false);
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
