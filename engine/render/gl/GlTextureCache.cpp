#include "engine/render/gl/GlTextureCache.h"

#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // With a single level, the default mipmapping filter would leave this texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    glDeleteTextures(1, &white_);
}

void GlTextureCache::Upload(const Texture& t, Entry& e) {
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A one-byte texture (a font atlas) stays one byte a pixel on the GPU too, read back as
    // white with that byte for alpha; uploading its own bytes also spares the texture from
    // making an RGBA copy of itself that would stay in memory.
    const bool alpha = t.format() == Texture::Format::Alpha8;
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    const std::uint8_t* data = alpha ? t.storedPixels().data() : t.pixels().data();
    // Texture rows start at the bottom, as GL expects: no flip.
    if (e.width == t.width() && e.height == t.height() && e.alpha == alpha) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), format, GL_UNSIGNED_BYTE, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                     data);
        const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        const GLint straight[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, alpha ? white : straight);
    }
    e.alpha = alpha;
    e.width = t.width();
    e.height = t.height();
    const bool linear = t.filter() == Texture::Filter::Linear;
    if (linear) glGenerateMipmap(GL_TEXTURE_2D);
    // Mipmaps keep UI drawn below its reference size (half-size screens) from shimmering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++uploads_;
}

void GlTextureCache::Bind(const std::shared_ptr<const Texture>& texture) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    // An unknown id gets a default entry with version 0, so fresh is needed to upload a texture
    // whose own version is 0.
    auto [it, fresh] = entries_.try_emplace(texture->id());
    Entry& e = it->second;
    if (fresh || e.version != texture->version()) {
        e.texture = texture;
        e.version = texture->version();
        Upload(*texture, e);
    } else {
        glBindTexture(GL_TEXTURE_2D, e.name);
    }
}

void GlTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
