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
};

// Draws frames with OpenGL 3.3 core (through libepoxy): sky gradient, lit meshes with
// fog, outlines, lines, particles, colour grading, then the overlay. Each frame is drawn
// off screen at the frame's size and, when a window size is given, copied to the window.
class GlRenderBackend final : public RenderBackend {
public:
    // Reports the window's framebuffer size in pixels; none: draw off screen only.
    using PresentSize = std::function<void(int& width, int& height)>;

    // Needs a current OpenGL 3.3 core context; throws std::runtime_error when the
    // context is older or a shader does not build.
    explicit GlRenderBackend(PresentSize presentSize = {});
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    const char* name() const override { return "gl"; }
    void Render(const FrameDrawList& frame) override;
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
