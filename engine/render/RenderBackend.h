#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/FrameDrawList.h"

namespace engine {

// Draws (or records) a frame's draw list.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void Render(const FrameDrawList& frame) = 0;
    // False for a backend that shows nothing: the render system then gathers a frame only
    // when someone reads it.
    virtual bool drawsFrames() const { return true; }
    // The last rendered frame as RGBA8, row 0 at the top; false when the backend has no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
        (void)rgba;
        (void)width;
        (void)height;
        return false;
    }
};

}  // namespace engine
