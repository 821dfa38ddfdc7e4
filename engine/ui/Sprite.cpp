/*
 * Describes a piece of a texture for drawing, and converts its pixel rectangle to texture
 * coordinates. The factory functions choose the rectangle and hand over to the constructor, which
 * corrects bad numbers.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// Negative borders become 0, and a pixelsPerUnit of zero or less becomes 100.
Sprite::Sprite(std::shared_ptr<const Texture> texture, const Rect& rect, const Vector4& border, std::string name,
               float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      border_(std::max(0.0f, border.x), std::max(0.0f, border.y), std::max(0.0f, border.z), std::max(0.0f, border.w)),
      name_(std::move(name)),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, const Vector4& border,
                                             std::string name) {
    // The size is read before the texture pointer is moved away below. Without a texture a 1 x 1
    // rectangle stands in.
    const Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                               : Rect(0, 0, 1, 1);
    return std::make_shared<const Sprite>(std::move(texture), whole, border, std::move(name));
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, const Rect& rect,
                                             const Vector4& border, std::string name) {
    return std::make_shared<const Sprite>(std::move(texture), rect, border, std::move(name));
}

Rect Sprite::uvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // An x of 32 and a width of 64 in a 128 wide texture give 0.25 and 0.5.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
