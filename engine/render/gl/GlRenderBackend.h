#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Counters of the GL backend (tests check uploads happen once; benchmarks print them).
struct GlRenderStats {
    long long frames = 0;
    int drawCalls = 0;  // in the last frame
    std::size_t meshesCached = 0;
    std::size_t texturesCached = 0;
    unsigned long long meshUploads = 0;
    unsigned long long textureUploads = 0;
    std::size_t culled = 0;  // meshes of the last frame left out as outside the view
    int samples = 0;         // per pixel in the last frame (0: not multisampled)
    bool smoothed = false;   // the last frame's edges were smoothed by the pass
    bool direct = false;     // the last frame was drawn straight into the window
};

struct GlRenderOptions {
    // Smooth edges by a pass over the finished scene (cheap on a software renderer).
    bool smoothEdges = true;
    // Samples per pixel for smooth edges by multisampling instead (0 or 1: none). The
    // software renderer pays several times the frame for it, so it is off by default.
    int samples = 0;
    // Always draw off screen, so the frame can still be read after the window is presented
    // (screenshots); otherwise a frame of the window's size goes straight into the window.
    bool keepFrame = false;
};

// Draws frames with OpenGL 3.3 core (through libepoxy): lit meshes with fog (those in view,
// nearest first), the sky gradient behind them, outlines, lines, particles, colour grading,
// then the overlay, multisampled. A frame of the window's size goes straight into the window
// when the window's buffers allow; otherwise it is drawn off screen at the frame's size and,
// when a window size is given, copied to the window.
class GlRenderBackend final : public RenderBackend {
public:
    // Reports the window's framebuffer size in pixels; none: draw off screen only.
    using PresentSize = std::function<void(int& width, int& height)>;

    // Needs a current OpenGL 3.3 core context; throws std::runtime_error when the
    // context is older or a shader does not build.
    explicit GlRenderBackend(PresentSize presentSize = {}, GlRenderOptions options = {});
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    const char* name() const override { return "gl"; }
    void Render(const FrameDrawList& frame) override;
    // Reads the last frame; one drawn straight into the window only until it is presented.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    // Waits until the GPU has finished everything asked of it.
    void Finish();
    GlRenderStats stats() const;
    // "renderer, version" of the current context, for logs.
    static std::string DescribeContext();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
