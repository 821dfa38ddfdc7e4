#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace engine {

// A vertex buffer refilled every frame, with its attribute layout.
class GlStreamBuffer {
public:
    struct Attribute {
        GLuint location;
        GLint components;    // floats
        std::size_t offset;  // bytes into a vertex
    };

    GlStreamBuffer(std::size_t stride, std::initializer_list<Attribute> attributes);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Replaces the contents and leaves the vertex array bound.
    void Upload(const void* data, std::size_t vertexCount);
    void Draw(GLenum mode, std::size_t first, std::size_t count) const;

private:
    std::size_t stride_;
    std::size_t capacity_ = 0;  // bytes
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
};

}  // namespace engine
