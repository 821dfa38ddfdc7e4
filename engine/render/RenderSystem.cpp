/*
 * Keeps lists of the scene's render components and turns them into a FrameDrawList for the backend
 * once a frame. The constructor hooks RenderFrame into the engine's Render phase; it steps the
 * camera brains first, then gathers and renders, and advances the shakes last. When the backend
 * draws nothing and nobody has read a frame, gathering is put off: frameStale_ marks the old list,
 * and lastFrame gathers when it is called. Gather rebuilds the one shared frame_ from the
 * settings, the main camera and the lists, and lets the overlay providers append to it at the end.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/null/NullRenderBackend.h"

namespace engine {
namespace {

// Removes the item and, on the same pass, entries whose object is no longer alive. The order of
// the rest is kept, which matters because mainCamera and the choice of sun favour earlier entries.
template <class T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    HH_ASSERT(std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.address() == &item; }),
              "removing a renderer that was never added");
    std::erase_if(list, [&](const Ref<T>& r) { return r.address() == &item || !r.alive(); });
}

// The common test for taking part in a frame. It accepts null, so callers can pass the result of
// Ref::get() straight in.
template <class T>
bool Drawable(const T* c) {
    return c && c->isActiveAndEnabled() && !c->destroying();
}

// Bit n of the mask stands for layer n: mask 5 (binary 101) lets layers 0 and 2 through. The range
// check comes first because shifting by 32 or more, or by a negative count, is undefined.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

}  // namespace

// The null backend gets a callback instead of a frame, so a list is gathered only if it asks. The
// size is copied into frame_ here so that a read before the first gather already sees it.
RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine),
      backend_(std::make_unique<NullRenderBackend>([this]() -> const FrameDrawList& { return lastFrame(); })) {
    frame_.width = width_;
    frame_.height = height_;
    engine_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
}

// Defined here because the header only forward-declares RenderBackend, and destroying the
// unique_ptr needs the complete type.
RenderSystem::~RenderSystem() = default;

// Reaches frame_ at the next gather; a list already gathered keeps the size it was made with.
void RenderSystem::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// Keeps backend_ non-null, which backend() and RenderFrame rely on when they dereference it
// unchecked.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (backend)
        backend_ = std::move(backend);
    else
        backend_ = std::make_unique<NullRenderBackend>([this]() -> const FrameDrawList& { return lastFrame(); });
}

RenderSystem::OverlayHandle RenderSystem::AddOverlayProvider(OverlayProvider provider,
                                                             std::function<void()> whenSkipped) {
    // An empty provider gets the handle that names none, since calling an empty std::function in
    // Gather would throw.
    if (!provider) return {};
    // Ids start at 1 and are not reused, so an old handle cannot remove a later provider.
    const unsigned long long id = nextOverlayId_++;
    overlays_.push_back({id, std::move(provider), std::move(whenSkipped)});
    return OverlayHandle{id};
}

bool RenderSystem::RemoveOverlayProvider(OverlayHandle handle) {
    const auto before = overlays_.size();
    std::erase_if(overlays_, [&](const Overlay& o) { return o.id == handle.id; });
    return overlays_.size() != before;
}

int RenderSystem::targetFrameRate() const { return engine_.application().targetFrameRate(); }

void RenderSystem::set_targetFrameRate(int fps) {
    // A refused value leaves the current rate as it was: 45 logs a warning and changes nothing.
    if (fps != 30 && fps != 60) {
        Log::Warning("target frame rate " + std::to_string(fps) + " refused; use 30 or 60");
        return;
    }
    engine_.application().set_targetFrameRate(fps);
}

void RenderSystem::set_renderScale(float scale) { renderScale_ = std::clamp(scale, 0.5f, 1.0f); }

// The first drawable camera tagged MainCamera wins, in the order they were added; without one, the
// first drawable camera serves. The search runs on each call, so switching a camera off takes
// effect at once.
Camera* RenderSystem::mainCamera() const {
    Camera* first = nullptr;
    for (const auto& ref : cameras_) {
        Camera* c = ref.get();
        if (!Drawable(c)) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> RenderSystem::allCameras() const {
    std::vector<Camera*> out;
    for (const auto& ref : cameras_)
        if (Camera* c = ref.get(); Drawable(c)) out.push_back(c);
    return out;
}

// Each component type has its own list, and the order of adding is the order in which Gather
// visits it.
void RenderSystem::Add(Camera& c) { cameras_.emplace_back(c); }
void RenderSystem::Add(CameraBrain& b) { brains_.emplace_back(b); }
void RenderSystem::Add(Light& l) { lights_.emplace_back(l); }
void RenderSystem::Add(LineRenderer& l) { lines_.emplace_back(l); }
void RenderSystem::Add(MeshRenderer& m) { renderers_.emplace_back(m); }
void RenderSystem::Add(Outline& o) { outlines_.emplace_back(o); }
void RenderSystem::Add(ParticleSystem& p) { particles_.emplace_back(p); }
void RenderSystem::Add(VirtualCamera& v) { virtualCameras_.emplace_back(v); }
void RenderSystem::Remove(Camera& c) { Erase(cameras_, c); }
void RenderSystem::Remove(CameraBrain& b) { Erase(brains_, b); }
void RenderSystem::Remove(Light& l) { Erase(lights_, l); }
void RenderSystem::Remove(LineRenderer& l) { Erase(lines_, l); }
void RenderSystem::Remove(MeshRenderer& m) { Erase(renderers_, m); }
void RenderSystem::Remove(Outline& o) { Erase(outlines_, o); }
void RenderSystem::Remove(ParticleSystem& p) { Erase(particles_, p); }
void RenderSystem::Remove(VirtualCamera& v) { Erase(virtualCameras_, v); }

const Matrix4x4& RenderSystem::LocalToWorld(const Transform& transform) { return transform.localToWorldMatrix(); }

const FrameDrawList& RenderSystem::lastFrame() {
    // Set for good: from now on RenderFrame gathers each frame it renders, even for a backend that
    // draws nothing.
    framesRead_ = true;
    if (frameStale_) {
        // Cleared before gathering, so an overlay provider that calls lastFrame gets the list in
        // progress instead of starting a second gather.
        frameStale_ = false;
        Gather();
    }
    return frame_;
}

void RenderSystem::RenderFrame() {
    // Brains go first so that the gather sees the cameras where this frame puts them.
    StepBrains();
    if (renderingEnabled_) {
        if (backend_->drawsFrames() || framesRead_) {
            Gather();
            frameStale_ = false;
        } else {
            // Works on a copy, because a callback may add or remove providers and that would
            // invalidate the loop over overlays_.
            const auto overlays = overlays_;
            for (const auto& o : overlays)
                if (o.whenSkipped) o.whenSkipped();
            frameStale_ = true;
        }
        // In a skipped frame the backend is still called and the frame still counted, but frame_
        // holds whatever the last gather left.
        backend_->Render(frame_);
        ++framesRendered_;
    }
    const Time& t = engine_.time();
    // Advanced after the brains have used the offset, and also while rendering is off, so shakes
    // run out on time.
    impulses_.Advance(t.deltaTime(), t.unscaledDeltaTime());
}

void RenderSystem::StepBrains() {
    const Time& t = engine_.time();
    // Read once, so every brain stepped in this frame gets the same shake.
    const Vector3 shake = impulses_.Offset();
    const auto brains = brains_;  // a brain's camera may switch others off
    for (const auto& ref : brains)
        if (CameraBrain* b = ref.get(); Drawable(b))
            b->Step(b->ignoreTimeScale() ? t.unscaledDeltaTime() : t.deltaTime(), shake);
}

void RenderSystem::GatherEnvironment() {
    EnvironmentDraw& env = frame_.environment;
    const RenderSettings& s = settings_;
    env.skyTop = s.skybox.top;
    env.skyHorizon = s.skybox.horizon;
    env.skyBottom = s.skybox.bottom;
    env.fog = s.fog;
    env.fogColor = s.fogColor;
    env.fogStart = s.fogStartDistance;
    env.fogEnd = s.fogEndDistance;
    env.ambientTrilight = s.ambientMode == AmbientMode::Trilight;
    env.ambientSky = s.ambientSkyColor;
    env.ambientEquator = s.ambientEquatorColor;
    env.ambientGround = s.ambientGroundColor;
    env.grading = s.colorGrading;
    env.gradingTint = s.colorGradingTint;

    const Light* sun = s.sun.get();
    // The strict comparison keeps the earlier light on a tie: with intensities 0.8, 1.2 and 1.2
    // the second is chosen.
    if (!Drawable(sun)) {
        sun = nullptr;
        for (const auto& ref : lights_) {
            const Light* l = ref.get();
            if (Drawable(l) && (!sun || l->intensity() > sun->intensity())) sun = l;
        }
    }
    if (sun) {
        env.lightDirection = sun->direction();
        env.lightColor = sun->color();
        env.lightIntensity = sun->intensity();
    } else {
        env.lightColor = Color::black();
        env.lightIntensity = 0.0f;
    }
}

void RenderSystem::Gather() {
    // The list is reused from frame to frame, so it must be emptied before anything is added.
    frame_.Clear();
    frame_.width = width_;
    frame_.height = height_;
    GatherEnvironment();

    int mask = ~0;
    if (const Camera* cam = mainCamera()) {
        frame_.hasCamera = true;
        CameraDraw& cd = frame_.camera;
        cd.view = cam->worldToCameraMatrix();
        cd.projection = cam->projectionMatrix();
        cd.position = cam->transform().position();
        cd.fieldOfView = cam->fieldOfView();
        cd.nearClip = cam->nearClipPlane();
        cd.farClip = cam->farClipPlane();
        cd.cullingMask = cam->cullingMask();
        mask = cd.cullingMask;

        // Drops dead entries first, so that the reserve below counts live renderers only.
        std::erase_if(renderers_, [](const Ref<MeshRenderer>& r) { return !r.alive(); });
        frame_.meshes.reserve(renderers_.size());
        for (const auto& ref : renderers_) {
            const MeshRenderer* r = ref.get();
            if (!Drawable(r) || !r->mesh()) continue;
            const int layer = r->gameObject().layer();
            if (!InMask(mask, layer)) continue;
            MeshDraw d;
            d.mesh = r->mesh();
            d.model = LocalToWorld(r->transform());
            // Without a material the draw keeps MeshDraw's own defaults.
            if (const Material* m = r->sharedMaterial().get()) {
                d.color = m->color;
                d.emission = m->emission;
                d.texture = m->texture;
                d.unlit = m->unlit;
                d.transparent = m->transparent;
            }
            d.outline = r->outline();
            d.outlineColor = r->outlineColor();
            d.outlineWidth = r->outlineWidth();
            d.layer = layer;
            d.source = r;
            frame_.meshes.push_back(std::move(d));
        }

        for (const auto& ref : outlines_) {
            const Outline* o = ref.get();
            if (!o || !o->targetRingVisible() || !InMask(mask, o->gameObject().layer())) continue;
            const float s = o->targetRingScale();
            MeshDraw d;
            d.mesh = PrimitiveMesh::Get(PrimitiveType::Ring);
            // The identity rotation keeps the ring level however its object turns, and the offset
            // is added along world axes. The ring mesh is 1 across, so s is the outer diameter: s
            // = 2 gives a band from 1.6 to 2.
            d.model = Matrix4x4::TRS(o->transform().position() + o->targetRingOffset(), Quaternion::identity(),
                                     Vector3(s, 1.0f, s));
            d.color = o->targetRingColor();
            d.unlit = true;
            d.transparent = o->targetRingColor().a < 1.0f;
            d.layer = o->gameObject().layer();
            d.source = o;
            frame_.meshes.push_back(std::move(d));
        }

        for (const auto& ref : lines_) {
            const LineRenderer* l = ref.get();
            // Fewer than two points make no segment to draw.
            if (!Drawable(l) || l->positionCount() < 2 || !InMask(mask, l->gameObject().layer())) continue;
            LineDraw d;
            d.points = l->WorldPositions();
            d.width = l->width();
            d.startColor = l->startColor();
            d.endColor = l->endColor();
            frame_.lines.push_back(std::move(d));
        }

        for (const auto& ref : particles_) {
            const ParticleSystem* p = ref.get();
            if (!Drawable(p) || !InMask(mask, p->gameObject().layer())) continue;
            const bool local = p->main().simulationSpace == ParticleSystem::SimulationSpace::Local;
            // Local particles follow the emitter, world ones stay where they are. With an
            // unrotated, unscaled emitter at (5, 0, 0), a local particle at (0, 1, 0) lands at (5,
            // 1, 0). Only the position goes through the matrix.
            const Matrix4x4 toWorld = local ? LocalToWorld(p->transform()) : Matrix4x4::identity();
            for (const auto& particle : p->particles())
                frame_.particles.push_back({local ? toWorld.MultiplyPoint3x4(particle.position) : particle.position,
                                            p->CurrentSize(particle), p->CurrentColor(particle)});
        }
    }

    // A provider may add or remove providers while drawing; those changes count from next frame.
    const auto overlays = overlays_;
    // Outside the camera block, so overlays are added even when there is no camera.
    for (const auto& o : overlays) o.provider(frame_);
}

}  // namespace engine
