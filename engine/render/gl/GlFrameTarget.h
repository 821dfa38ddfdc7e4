#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

// The off-screen framebuffer a frame is drawn into (colour, depth and stencil), at
// the render resolution; the window gets a scaled copy.
class GlFrameTarget {
public:
    GlFrameTarget();
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Resizes when needed and binds it for drawing.
    void Bind(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Copies to the window's framebuffer, filtered when the sizes differ.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    // RGBA8, row 0 at the top.
    void Read(std::vector<std::uint8_t>& rgba) const;

private:
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
