/*
 * Keeps one set of GL buffers per mesh id and hands it out for drawing. Get creates or refreshes
 * the entry and calls Upload only when the mesh is new or its version differs; Sweep and the
 * destructor give the GL objects back through Free. Entries hold the mesh weakly, so the cache
 * does not keep it alive.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/MeshVertexData.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) Free(e.buffers);
}

void GlMeshCache::Free(Buffers& b) {
    if (b.ebo) glDeleteBuffers(1, &b.ebo);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    // Zeroes the names too, so a second call deletes nothing and Upload would create new objects.
    b = Buffers{};
}

void GlMeshCache::Upload(const Mesh& mesh, Buffers& b) {
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    MeshVertexData::Build(mesh, vertices, indices);
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ebo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        // The vertex array records this element binding and the attribute pointers below, so they
        // are set up once per entry.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        constexpr GLsizei stride = MeshVertexData::kFloatsPerVertex * sizeof(float);
        const struct {
            GLuint location;
            GLint size;
            int offset;
        } layout[] = {{0, 3, 0},
                      {1, 3, MeshVertexData::kNormalOffset},
                      {2, 2, MeshVertexData::kUvOffset},
                      {3, 3, MeshVertexData::kOutlineOffset}};
        for (const auto& a : layout) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.offset * sizeof(float))));
        }
    } else {
        glBindVertexArray(b.vao);
        // The array-buffer binding is not part of the vertex array's state, so it is made again
        // here; the element buffer comes back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(indices.size());
    ++uploads_;
}

const GlMeshCache::Buffers* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto [it, fresh] = entries_.try_emplace(mesh->id());
    Entry& e = it->second;
    if (fresh || e.version != mesh->version()) {
        e.mesh = mesh;
        e.version = mesh->version();
        Upload(*mesh, e.buffers);
    }
    // A mesh without indices still keeps its entry, so it is not built again until its version
    // changes.
    return e.buffers.indexCount > 0 ? &e.buffers : nullptr;
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.buffers);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
