#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// GPU copies of meshes: uploaded the first time a mesh is drawn and again when
// its version changes; dropped once the mesh itself is gone.
class GlMeshCache {
public:
    struct Buffers {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers for drawing `mesh`, or nothing when it has no triangles.
    const Buffers* Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the copies of meshes nobody holds any more.
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    unsigned long long uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        unsigned long long version = 0;
        Buffers buffers;
    };

    static void Free(Buffers& b);
    void Upload(const Mesh& mesh, Buffers& b);

    std::unordered_map<unsigned long long, Entry> entries_;  // by mesh id, which never repeats
    unsigned long long uploads_ = 0;
};

}  // namespace engine
