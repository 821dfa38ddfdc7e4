#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace game {

// A colour a character can wear. Shared and compared by identity like poses.
class CharacterMaterialConfig {
public:
    // The asset's name ("GrassGreen").
    std::string name;
    std::shared_ptr<engine::Material> mat;
    // Sprite name of the colour button's picture.
    std::string matPreview;
};

}  // namespace game
