/*
 * Makes named copies of a material; the copy shares the original's texture.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace engine
