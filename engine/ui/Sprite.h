#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector4.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// A picture for images: a rectangle of a texture (pixels, y up) and an
// optional 9-slice border (left, bottom, right, top, in pixels) that stays
// unstretched when an image is drawn sliced. Immutable; shared by pointer.
class Sprite {
public:
    Sprite(std::shared_ptr<const Texture> texture, const Rect& rect, const Vector4& border = {}, std::string name = {},
           float pixelsPerUnit = 100.0f);

    // The whole texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, const Vector4& border = {},
                                                std::string name = {});
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, const Rect& rect,
                                                const Vector4& border = {}, std::string name = {});

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector4& border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    const std::string& name() const { return name_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // `rect()` in texture coordinates (0..1).
    Rect uvRect() const;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vector4 border_;
    std::string name_;
    float pixelsPerUnit_;
};

}  // namespace engine
