#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing; keeps the last frame it was given and counts frames, so headless runs and
// tests can see what would have been drawn.
class NullRenderBackend final : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Render(const FrameDrawList& frame) override;

    const FrameDrawList& lastFrame() const { return last_; }
    long long frameCount() const { return frames_; }

private:
    FrameDrawList last_;
    long long frames_ = 0;
};

}  // namespace engine
