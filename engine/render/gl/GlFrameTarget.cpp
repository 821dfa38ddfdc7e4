/*
 * Keeps one set of GL objects for drawing a frame and moves its colour between that set, the
 * window and memory. Bind has to come first: it sets the size and sample count that the other
 * calls work from. Output goes through Resolved, which refreshes a single-sample copy when the
 * frame is multisampled. The methods that copy or read pixels change the framebuffer bindings on
 * the way and put fbo_ back for both reading and drawing before they finish.
 */
#include "engine/render/gl/GlFrameTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER, so it has to run after the attachments
// are made and before anything else is bound.
void CheckComplete(int width, int height) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the " + std::to_string(width) + "x" + std::to_string(height) +
                                 " frame buffer is incomplete (status " + std::to_string(status) + ")");
}

// A colour buffer that can also be sampled, filtered, when the frame is scaled to the window.
GLuint ColorTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

}  // namespace

GlFrameTarget::GlFrameTarget() = default;

// Deleting GL names needs their context to be current, so the target must go before the context
// does.
GlFrameTarget::~GlFrameTarget() { Release(); }

void GlFrameTarget::Release() {
    // Names of 0 are ignored, so a target never bound frees nothing.
    glDeleteTextures(1, &resolveColor_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &depthStencil_);
    if (samples_ == 0)
        glDeleteTextures(1, &color_);
    else
        glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = color_ = depthStencil_ = resolveFbo_ = resolveColor_ = 0;
    // Reset last, because samples_ decides above whether color_ is deleted as a texture or as a
    // renderbuffer.
    width_ = height_ = samples_ = 0;
}

void GlFrameTarget::Bind(int width, int height, int samples) {
    // 0 and 1 both mean a single sample, so asking for 1 after 0 reuses the same buffers.
    samples = samples > 1 ? samples : 0;
    if (fbo_ && width == width_ && height == height_ && samples == samples_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return;
    }
    Release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples == 0) {
        color_ = ColorTexture(width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    } else {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // The depth buffer needs the same sample count as the colour; a count of 0 gives plain
    // single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    CheckComplete(width, height);
    width_ = width;
    height_ = height;
    samples_ = samples;
}

// Resolves again on each call, since the frame may have been drawn on since. When multisampled, it
// leaves fbo_ bound for reading and resolveFbo_ for drawing.
GLuint GlFrameTarget::Resolved() {
    if (samples_ == 0) return fbo_;
    if (!resolveFbo_) {
        glGenFramebuffers(1, &resolveFbo_);
        resolveColor_ = ColorTexture(width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
        CheckComplete(width_, height_);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisampled source can only be copied between rectangles of equal size, so scaling has to
    // be a separate step.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return resolveFbo_;
}

GLuint GlFrameTarget::ResolvedTexture() {
    const GLuint fbo = Resolved();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return fbo == fbo_ ? color_ : resolveColor_;
}

void GlFrameTarget::BlitToWindow(int windowWidth, int windowHeight) {
    if (width_ == 0 || windowWidth <= 0 || windowHeight <= 0) return;
    const bool same = windowWidth == width_ && windowHeight == height_;
    // Same size: a multisampled frame resolves straight into the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, same ? fbo_ : Resolved());
    // Bound after the source is chosen, as Resolved may change the draw binding.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Needs a preceding Bind at the window's size with a single sample.
void GlFrameTarget::CopyFromWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlFrameTarget::Read(std::vector<std::uint8_t>& rgba) {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    if (rgba.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Resolved());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // No padding between rows: an alignment of 8 would stretch a 3-pixel row from 12 bytes to 16
    // and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom-up; screenshots want the top row first.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards: with 5 rows, 0 and 4, then 1 and 3, while row 2 stays
    // put.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace engine
