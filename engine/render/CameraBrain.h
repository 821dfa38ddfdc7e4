#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraBlendDefinition.h"
#include "engine/render/CameraState.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera and drives it from the virtual cameras: one live virtual camera at a
// time (the highest priority among the enabled ones; on a tie, the one enabled last). When the
// live camera changes the brain blends from the old shot to the new one over the blend found for
// the pair (a custom blend, else the default: ease-in-out over 2 s). A change in the middle of a
// blend starts a new blend from wherever the camera is. The very first live camera is a cut.
//
// Runs in the render system's frame step, after LateUpdate: it writes its object's position and
// rotation (plus the shake of active impulses) and its Camera's lens. With no enabled virtual
// camera the camera is left alone. Time is the game's scaled time unless ignoreTimeScale.
class CameraBrain : public Component {
public:
    struct Blend {
        const VirtualCamera* from = nullptr;  // none when blending from a mid-blend pose
        const VirtualCamera* to = nullptr;
        float timeInBlend = 0.0f;
        float duration = 0.0f;
        float weight = 0.0f;  // of `to`
    };

    CameraBlendDefinition& defaultBlend() { return defaultBlend_; }
    const CameraBlendDefinition& defaultBlend() const { return defaultBlend_; }
    void set_defaultBlend(const CameraBlendDefinition& blend) { defaultBlend_ = blend; }

    // A blend for going from the camera named `from` to the one named `to` (object names); an
    // empty name matches any camera. Exact pairs win over "any to", which win over "from any".
    void SetCustomBlend(const std::string& from, const std::string& to, const CameraBlendDefinition& blend);
    void ClearCustomBlends() { customBlends_.clear(); }
    // The blend that a change from `from` to `to` would use.
    CameraBlendDefinition BlendFor(const VirtualCamera* from, const VirtualCamera* to) const;

    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void set_ignoreTimeScale(bool unscaled) { ignoreTimeScale_ = unscaled; }

    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    std::optional<Blend> activeBlend() const;
    // Ends the running blend now: the camera jumps to the live shot.
    void CutToLive() { blending_ = false; }

    // The pose and lens written last frame, before the shake.
    const CameraState& outputState() const { return output_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    struct CustomBlend {
        std::string from;
        std::string to;
        CameraBlendDefinition blend;
    };

    // One step of `dt` seconds; applies the result (with `shake` added) to the camera.
    void Step(float dt, const Vector3& shake);
    VirtualCamera* ChooseLive() const;
    void Apply(const Vector3& shake);

    CameraBlendDefinition defaultBlend_;
    std::vector<CustomBlend> customBlends_;
    bool ignoreTimeScale_ = false;

    Ref<VirtualCamera> live_;
    bool hasOutput_ = false;
    CameraState output_;

    bool blending_ = false;
    Ref<VirtualCamera> blendFrom_;  // none: from the frozen pose below
    CameraState blendFromState_;
    CameraBlendDefinition blend_;
    float timeInBlend_ = 0.0f;
};

}  // namespace engine
