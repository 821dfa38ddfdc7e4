/*
 * Makes a select button that puts one colour on the hider. Layout builds the card and hands its
 * parts to the button, Init ties it to a character and a colour, and a press reaches the character
 * through Apply.
 */
#include "game/hide/MaterialSelectButton.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/hide/PosePreviewPainter.h"
#include "game/hide/SelectButtonLook.h"
#include "game/hunt/Character.h"

namespace game {

void MaterialSelectButton::Init(Character& character, std::shared_ptr<const CharacterMaterialConfig> matConfig,
                                std::function<void()> onSetMaterial) {
    _materialConfig = std::move(matConfig);
    Bind(character, std::move(onSetMaterial));
    // The icon keeps its picture when the painter or the colour is missing.
    if (engine::Image* picture = icon.get(); picture && painter && _materialConfig)
        picture->set_sprite(painter->ColourSprite(*_materialConfig));
}

void MaterialSelectButton::Apply(Character& character) { character.SetMaterial(_materialConfig); }

Prefab MaterialSelectButton::Layout(float size, std::shared_ptr<PosePreviewPainter> painter) {
    // The lambda holds a share of the painter, keeping it alive as long as the prefab; buttons
    // made from it use the same cached swatches.
    return Prefab("MaterialSelectButton", [size, painter](engine::Engine& e) -> engine::GameObject& {
        const SelectButtonLook::Parts parts = SelectButtonLook::Build(e, "MaterialSelectButton", size);
        parts.root->AddComponent<MaterialSelectButton>().Adopt(parts.canvas, parts.button, parts.icon, parts.selected,
                                                               painter);
        return *parts.root;
    });
}

}  // namespace game
