/*
 * Picks the live virtual camera each step and writes its shot, or a mix of two shots, to the real
 * camera. Step asks ChooseLive for the winner, BlendFor for the transition when the winner
 * changes, and CameraState::Lerp for the mix, then Apply writes the result. output_ carries the
 * last unshaken shot from one step to the next, which lets an interrupted blend continue from its
 * current pose.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// Each from/to pair is held once: setting it again replaces the blend in place.
void CameraBrain::SetCustomBlend(const std::string& from, const std::string& to, const CameraBlendDefinition& blend) {
    for (auto& c : customBlends_)
        if (c.from == from && c.to == to) {
            c.blend = blend;
            return;
        }
    customBlends_.push_back({from, to, blend});
}

// An exact pair returns at once, while one-sided matches are remembered until the loop ends, so
// the order of entries does not matter. A null camera matches no named side: with `from` null,
// only an "any to" entry or the default can apply.
CameraBlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string fromName = from ? from->gameObject().name() : std::string();
    const std::string toName = to ? to->gameObject().name() : std::string();
    const CustomBlend* anyTo = nullptr;
    const CustomBlend* fromAny = nullptr;
    for (const auto& c : customBlends_) {
        const bool fromMatch = !c.from.empty() && from && c.from == fromName;
        const bool toMatch = !c.to.empty() && to && c.to == toName;
        if (fromMatch && toMatch) return c.blend;
        if (c.from.empty() && toMatch && !anyTo) anyTo = &c;
        if (fromMatch && c.to.empty() && !fromAny) fromAny = &c;
    }
    if (anyTo) return anyTo->blend;
    if (fromAny) return fromAny->blend;
    return defaultBlend_;
}

std::optional<CameraBrain::Blend> CameraBrain::activeBlend() const {
    if (!blending_) return std::nullopt;
    Blend b;
    b.from = blendFrom_.get();
    b.to = live_.get();
    b.timeInBlend = timeInBlend_;
    b.duration = blend_.time;
    b.weight = blend_.Weight(timeInBlend_);
    return b;
}

VirtualCamera* CameraBrain::ChooseLive() const {
    const auto* rs = engine().FindSubsystem<RenderSystem>();
    if (!rs) return nullptr;
    VirtualCamera* best = nullptr;
    for (const auto& ref : rs->virtualCameras_) {
        VirtualCamera* v = ref.get();
        // Disabled cameras and those being destroyed can still be listed, so they are passed over
        // here.
        if (!v || !v->isActiveAndEnabled() || v->destroying()) continue;
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

void CameraBrain::Step(float dt, const Vector3& shake) {
    VirtualCamera* live = ChooseLive();
    if (!live) {
        // hasOutput_ stays set, so a camera enabled later blends in from the transform instead of
        // cutting.
        live_.reset();
        blending_ = false;
        return;
    }
    if (live != live_.get()) {
        VirtualCamera* previous = live_.get();
        // In mid-blend the pose on screen belongs to no single camera, so no `from` name is
        // offered for matching.
        const CameraBlendDefinition def = BlendFor(blending_ ? nullptr : previous, live);
        if (!hasOutput_ || def.IsCut()) {
            blending_ = false;
        } else {
            // From the old shot while it still exists; from the pose on screen when the old shot
            // is gone or was itself a blend.
            if (!previous) {
                // Nothing was live: start from wherever the camera was left.
                output_.position = transform().position();
                output_.rotation = transform().rotation();
                if (const auto* cam = GetComponent<Camera>()) {
                    output_.fieldOfView = cam->fieldOfView();
                    output_.nearClipPlane = cam->nearClipPlane();
                    output_.farClipPlane = cam->farClipPlane();
                }
            }
            // Must be copied before output_ is overwritten below; it is the start pose whenever
            // blendFrom_ is empty.
            blendFromState_ = output_;
            blendFrom_ = blending_ ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            blend_ = def;
            // The step that starts a blend adds no dt, so its weight is 0 and the picture does not
            // jump.
            timeInBlend_ = 0.0f;
            blending_ = true;
        }
        live_ = Ref<VirtualCamera>(live);
    } else if (blending_) {
        timeInBlend_ += dt;
        if (timeInBlend_ >= blend_.time) blending_ = false;
    }

    const CameraState target = live->State();
    if (blending_) {
        // The old shot keeps moving during the blend. Once its camera is gone, the last state read
        // stays as the start pose.
        if (const VirtualCamera* from = blendFrom_.get()) blendFromState_ = from->State();
        output_ = CameraState::Lerp(blendFromState_, target, blend_.Weight(timeInBlend_));
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    Apply(shake);
}

void CameraBrain::Apply(const Vector3& shake) {
    // Shake goes only to the transform, never into output_, so a blend started from output_ does
    // not inherit it.
    transform().SetPositionAndRotation(output_.position + shake, output_.rotation);
    if (auto* cam = GetComponent<Camera>()) {
        cam->set_fieldOfView(output_.fieldOfView);
        // The near plane goes first because set_farClipPlane clamps against it.
        cam->set_nearClipPlane(output_.nearClipPlane);
        cam->set_farClipPlane(output_.farClipPlane);
    }
}

void CameraBrain::OnEnable() { engine().Subsystem<RenderSystem>().Add(*this); }

void CameraBrain::OnDisable() {
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
