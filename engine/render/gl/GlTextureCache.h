#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

// GPU copies of textures by Texture::id, uploaded again when the version changes
// and dropped once the texture is gone. A missing texture binds plain white.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds to texture unit 0.
    void Bind(const std::shared_ptr<const Texture>& texture);
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    unsigned long long uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        unsigned long long version = 0;
        GLuint name = 0;
        int width = 0;
        int height = 0;
        bool alpha = false;  // stored one byte a pixel
    };

    void Upload(const Texture& t, Entry& e);

    GLuint white_ = 0;
    std::unordered_map<unsigned long long, Entry> entries_;
    unsigned long long uploads_ = 0;
};

}  // namespace engine
