#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class Engine;
class Material;
class Mesh;
class Transform;

// Draws a mesh with a material at its object's world pose, on its object's layer. Drawn while
// enabled and active in the hierarchy.
class MeshRenderer : public Component {
public:
    // A new object carrying a renderer of the shape with a fresh white material.
    static MeshRenderer& CreatePrimitive(Engine& engine, PrimitiveType type, std::string name = {},
                                         Transform* parent = nullptr);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material as shared with other renderers (may be none: drawn plain white).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void set_sharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one is made and used from
    // then on, so edits through it leave the other renderers alone.
    Material& material();
    // Same as set_sharedMaterial: the renderer uses exactly this material.
    void set_material(std::shared_ptr<Material> material) { set_sharedMaterial(std::move(material)); }

    // Outline highlight, usually driven by an Outline component.
    bool outline() const { return outline_; }
    const Color& outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(bool on, const Color& colour, float widthPixels);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool outline_ = false;
    Color outlineColor_ = Color::white();
    float outlineWidth_ = 4.0f;
};

}  // namespace engine
