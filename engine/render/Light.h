#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType { Directional };

// A light source. Only directional lights exist: they shine along their transform's forward.
class Light : public Component {
public:
    LightType type() const { return type_; }
    const Color& color() const { return color_; }
    void set_color(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    // Negative intensities count as 0.
    void set_intensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }

    // The way the light travels, in world space.
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
};

}  // namespace engine
