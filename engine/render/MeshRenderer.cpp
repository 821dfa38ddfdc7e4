/*
 * Keeps each renderer registered with the render system while it is enabled, and switches it from
 * a shared material to a private copy on demand. Every assigned material passes through
 * set_sharedMaterial, which clears ownsMaterial_, so the next material() call clones again and
 * never edits the newly shared one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

namespace engine {

MeshRenderer& MeshRenderer::CreatePrimitive(Engine& engine, PrimitiveType type, std::string name, Transform* parent) {
    auto mesh = PrimitiveMesh::Get(type);
    GameObject& object = engine.CreateGameObject(name.empty() ? mesh->name() : std::move(name), parent);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.set_mesh(std::move(mesh));
    renderer.set_sharedMaterial(std::make_shared<Material>("Default"));
    return renderer;
}

void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        // With no material set a fresh one is made, so the dereference below always has an object.
        material_ = material_ ? material_->Clone() : std::make_shared<Material>("Default (Instance)");
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::SetOutline(bool on, const Color& colour, float widthPixels) {
    outline_ = on;
    outlineColor_ = colour;
    outlineWidth_ = widthPixels < 0.0f ? 0.0f : widthPixels;
}

void MeshRenderer::OnEnable() { engine().Subsystem<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
    // The lookup can give null, and then there is no list to leave.
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
