#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class MeshRenderer;

// Outline highlight: while highlighted (and enabled), its renderers are drawn with an outline,
// and a flat target ring lies under the object, growing from nothing to its end scale (with a
// small overshoot) over the ring's grow time. The end scale may change at any time, also while
// the ring grows; the ring follows it. The ring is not scaled by the object: its size is the end
// scale alone (the ring mesh is 1 across at scale 1).
//
// Renderers: the ones given with SetRenderers, else every mesh renderer in the object's tree
// (looked up when the highlight turns on).
class Outline : public Component {
public:
    bool highlighted() const { return highlighted_; }
    void set_highlighted(bool on);

    const Color& outlineColor() const { return color_; }
    void set_outlineColor(const Color& c);
    float outlineWidth() const { return width_; }
    void set_outlineWidth(float pixels);
    void SetRenderers(const std::vector<MeshRenderer*>& renderers);

    bool targetRingEnabled() const { return ringEnabled_; }
    void set_targetRingEnabled(bool on) { ringEnabled_ = on; }
    float targetRingEndScale() const { return ringEndScale_; }
    void set_targetRingEndScale(float scale) { ringEndScale_ = scale; }
    // The ring's scale now.
    float targetRingScale() const;
    float targetRingGrowTime() const { return ringGrowTime_; }
    void set_targetRingGrowTime(float seconds) { ringGrowTime_ = seconds; }
    // From the object's world position (just above the ground by default).
    const Vector3& targetRingOffset() const { return ringOffset_; }
    void set_targetRingOffset(const Vector3& offset) { ringOffset_ = offset; }
    const Color& targetRingColor() const { return ringColor_; }
    void set_targetRingColor(const Color& c) { ringColor_ = c; }
    // The ring is drawn now.
    bool targetRingVisible() const;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyToRenderers(bool on);
    std::vector<MeshRenderer*> Renderers();

    bool highlighted_ = false;
    Color color_{1.0f, 0.85f, 0.1f};
    float width_ = 4.0f;
    bool explicitRenderers_ = false;
    std::vector<Ref<MeshRenderer>> renderers_;

    bool ringEnabled_ = true;
    float ringEndScale_ = 1.0f;
    float ringGrowTime_ = 0.35f;
    float ringProgress_ = 0.0f;
    Vector3 ringOffset_{0.0f, 0.02f, 0.0f};
    Color ringColor_{1.0f, 0.85f, 0.1f};
};

}  // namespace engine
