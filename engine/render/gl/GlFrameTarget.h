#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

// The off-screen framebuffer a frame is drawn into (colour, depth and stencil), at the render
// resolution, multisampled when asked; the window gets a resolved, scaled copy.
class GlFrameTarget {
public:
    GlFrameTarget();
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Resizes when needed and binds it for drawing. `samples` above 1 multisamples.
    void Bind(int width, int height, int samples);
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // The frame as a texture (resolved first when multisampled), for drawing into a window
    // that a copy cannot reach (a multisampled one).
    GLuint ResolvedTexture();
    // Copies to the window's framebuffer, filtered when the sizes differ; the window must not
    // be multisampled.
    void BlitToWindow(int windowWidth, int windowHeight);
    // Takes the window's back buffer (of this target's size) as its colour.
    void CopyFromWindow();
    // RGBA8, row 0 at the top.
    void Read(std::vector<std::uint8_t>& rgba);

private:
    // The frame in single-sample form: the colour buffer itself, or the resolved copy of a
    // multisampled one.
    GLuint Resolved();
    void Release();

    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;
    GLuint resolveFbo_ = 0;
    GLuint resolveColor_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
};

}  // namespace engine
