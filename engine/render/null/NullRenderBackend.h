#pragma once

#include <functional>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and counts frames. Headless runs skip the gather; tests that look at what
// would have been drawn read the render system's frame through lastFrame(), gathered then.
class NullRenderBackend final : public RenderBackend {
public:
    using FrameSource = std::function<const FrameDrawList&()>;

    explicit NullRenderBackend(FrameSource source) : source_(std::move(source)) {}

    const char* name() const override { return "null"; }
    void Render(const FrameDrawList& frame) override;
    bool drawsFrames() const override { return false; }

    const FrameDrawList& lastFrame() const { return source_(); }
    long long frameCount() const { return frames_; }

private:
    FrameSource source_;
    long long frames_ = 0;
};

}  // namespace engine
