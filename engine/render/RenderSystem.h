#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/ImpulseManager.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class CameraBrain;
class Engine;
class Light;
class LineRenderer;
class MeshRenderer;
class Outline;
class ParticleSystem;
class RenderBackend;
class Transform;
class VirtualCamera;

// The engine's rendering: owns the render target size, the backend (the null backend unless the
// window sets another), the render settings and the camera shakes, and every frame, after
// LateUpdate: steps the camera brains, gathers what the main camera sees into a FrameDrawList
// and hands it to the backend.
//
// Gathered: the main camera; the environment (sky, fog, ambient, the sun, colour grading);
// enabled mesh renderers on layers the camera's culling mask lets through, with their outline;
// the outline target rings; lines; particles; then the overlay quads of every provider, in the
// order they were added (the UI adds its canvases there). Without a camera only the
// environment and the overlay are drawn.
class RenderSystem final : public EngineSubsystem {
public:
    using OverlayProvider = std::function<void(FrameDrawList&)>;
    // Names one overlay provider; 0 names none.
    struct OverlayHandle {
        unsigned long long id = 0;
        explicit operator bool() const { return id != 0; }
    };

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // The render target in pixels; the window sets it. Each side is at least 1.
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void SetScreenSize(int width, int height);

    RenderBackend& backend() { return *backend_; }
    // None puts the null backend back.
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }
    ImpulseManager& impulses() { return impulses_; }

    // `whenSkipped` runs instead in a frame that is not gathered (the null backend's), for
    // the provider's work that is not drawing (the UI's layout).
    OverlayHandle AddOverlayProvider(OverlayProvider provider, std::function<void()> whenSkipped = {});
    // False when the handle names no provider (any more).
    bool RemoveOverlayProvider(OverlayHandle handle);

    // For the window loop: frames per second to aim for (30 or 60; anything else is refused)
    // and the share of the window's resolution to render at (kept within [0.5, 1]).
    int targetFrameRate() const;
    void set_targetFrameRate(int fps);
    float renderScale() const { return renderScale_; }
    void set_renderScale(float scale);

    // Switched off, frames are neither gathered nor drawn (brains and shakes still run).
    bool renderingEnabled() const { return renderingEnabled_; }
    void set_renderingEnabled(bool on) { renderingEnabled_ = on; }

    Camera* mainCamera() const;
    std::vector<Camera*> allCameras() const;

    // The frame step run by the engine after LateUpdate; callable by hand (each call steps the
    // brains and shakes by the engine's frame time again).
    void RenderFrame();
    // The list of the last frame. A backend that shows nothing leaves the gather to this read;
    // from the first read on, every frame is gathered as it is rendered.
    const FrameDrawList& lastFrame();
    long long framesRendered() const { return framesRendered_; }

    // World matrix of a transform: its local scale, rotation and position, then its parent's...
    static const Matrix4x4& LocalToWorld(const Transform& transform);

private:
    friend class Camera;
    friend class CameraBrain;
    friend class Light;
    friend class LineRenderer;
    friend class MeshRenderer;
    friend class Outline;
    friend class ParticleSystem;
    friend class VirtualCamera;

    void Add(Camera& c);
    void Add(CameraBrain& b);
    void Add(Light& l);
    void Add(LineRenderer& l);
    void Add(MeshRenderer& m);
    void Add(Outline& o);
    void Add(ParticleSystem& p);
    void Add(VirtualCamera& v);
    void Remove(Camera& c);
    void Remove(CameraBrain& b);
    void Remove(Light& l);
    void Remove(LineRenderer& l);
    void Remove(MeshRenderer& m);
    void Remove(Outline& o);
    void Remove(ParticleSystem& p);
    void Remove(VirtualCamera& v);
    unsigned long long NextActivationStamp() { return ++activationStamp_; }

    void StepBrains();
    void Gather();
    void GatherEnvironment();

    Engine& engine_;
    int width_ = 540;
    int height_ = 960;
    std::unique_ptr<RenderBackend> backend_;
    RenderSettings settings_;
    ImpulseManager impulses_;
    float renderScale_ = 1.0f;
    bool renderingEnabled_ = true;

    struct Overlay {
        unsigned long long id;
        OverlayProvider provider;
        std::function<void()> whenSkipped;
    };
    std::vector<Overlay> overlays_;
    unsigned long long nextOverlayId_ = 1;

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<LineRenderer>> lines_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<Ref<Outline>> outlines_;
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<VirtualCamera>> virtualCameras_;
    unsigned long long activationStamp_ = 0;

    FrameDrawList frame_;
    long long framesRendered_ = 0;
    // The last rendered frame was not gathered.
    bool frameStale_ = false;
    // Someone reads frames: gather each one as it is rendered.
    bool framesRead_ = false;
};

}  // namespace engine
