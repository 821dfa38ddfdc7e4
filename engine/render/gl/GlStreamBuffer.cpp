/*
 * Owns one vertex array and one buffer whose contents are replaced by each upload. The constructor
 * records the attribute layout in the vertex array once, so Upload just supplies data and Draw
 * just binds and issues the call. The GL context must be current throughout, destruction included.
 */
#include "engine/render/gl/GlStreamBuffer.h"

#include <cstdint>

namespace engine {

GlStreamBuffer::GlStreamBuffer(std::size_t stride, std::initializer_list<Attribute> attributes) : stride_(stride) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // The pointer call captures the buffer bound at this moment, so vbo_ has to be bound
        // before the loop.
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset)));
    }
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlStreamBuffer::Upload(const void* data, std::size_t vertexCount) {
    const std::size_t bytes = vertexCount * stride_;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Doubling leaves room for growth: 100 bytes reserve 200, and a later 150 still fit.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage each time, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlStreamBuffer::Draw(GLenum mode, std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

}  // namespace engine
