/*
 * Owns a framebuffer with a colour and a depth-stencil renderbuffer that frames are drawn into.
 * The constructor only makes the names; Bind gives them storage on its first call and whenever the
 * size changes. BlitToWindow and Read then take the colour at the size stored by the last
 * successful Bind, so before one they copy nothing.
 */
#include "engine/render/gl/GlFrameTarget.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

GlFrameTarget::GlFrameTarget() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depthStencil_);
}

GlFrameTarget::~GlFrameTarget() {
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &fbo_);
}

void GlFrameTarget::Bind(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The renderbuffers stay attached to the framebuffer, so an unchanged size needs only the bind
    // above.
    if (width == width_ && height == height_) return;
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the " + std::to_string(width) + "x" + std::to_string(height) +
                                 " frame buffer is incomplete (status " + std::to_string(status) + ")");
    // Stored only after the completeness check, so asking again for a size that has just failed
    // allocates and checks again.
    width_ = width;
    height_ = height;
}

void GlFrameTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    if (width_ == 0 || windowWidth <= 0 || windowHeight <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = windowWidth == width_ && windowHeight == height_;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    // Leaves the off-screen framebuffer bound for both reading and drawing, not the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void GlFrameTarget::Read(std::vector<std::uint8_t>& rgba) const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    if (rgba.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom-up; screenshots want the top row first.
    std::vector<std::uint8_t> swap(row);
    // Swaps each row with its mirror: with height 5 that is 0 with 4 and 1 with 3, while row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace engine
