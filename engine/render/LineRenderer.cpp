/*
 * Stores the line's points, converts them to world space on request, and registers the line with
 * the render system while enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A negative count empties the line; shrinking drops points from the end and keeps the rest.
void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

// Returns a copy, so local points follow the transform as it is at the time of the call.
std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (worldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    const Transform& t = transform();
    for (const Vector3& p : positions_) out.push_back(t.TransformPoint(p));
    return out;
}

void LineRenderer::OnEnable() { engine().Subsystem<RenderSystem>().Add(*this); }

void LineRenderer::OnDisable() {
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
