#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A polyline drawn as a camera-facing ribbon of one width, its colour running from startColor
// at the first point to endColor at the last. Points are world positions, or local to the
// object when useWorldSpace is off. Fewer than two points draw nothing.
class LineRenderer : public Component {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void set_positionCount(int count);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    // Out-of-range indices are ignored.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;

    float width() const { return width_; }
    void set_width(float w) { width_ = w < 0.0f ? 0.0f : w; }
    const Color& startColor() const { return startColor_; }
    void set_startColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void set_endColor(const Color& c) { endColor_ = c; }
    bool useWorldSpace() const { return worldSpace_; }
    void set_useWorldSpace(bool world) { worldSpace_ = world; }

    // The points in world space, as drawn.
    std::vector<Vector3> WorldPositions() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
    float width_ = 0.05f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    bool worldSpace_ = true;
};

}  // namespace engine
