#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// How a surface looks. Renderers share a material through a shared_ptr, so changing it
// changes every renderer that uses it; MeshRenderer::material() gives a renderer its own copy.
class Material {
public:
    explicit Material(std::string name = {}) : name(std::move(name)) {}
    explicit Material(const Color& colour, std::string name = {}) : name(std::move(name)), color(colour) {}

    // A copy, named "<name> (Instance)" like the phone engine's per-renderer copies.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    Color color = Color::white();
    Color emission = Color::black();         // added on top of the lit colour
    std::shared_ptr<const Texture> texture;  // none: plain colour
    bool unlit = false;                      // ignores light and ambient
    bool transparent = false;                // blended by the colour's alpha, drawn after opaque ones
};

}  // namespace engine
