#include "game/hide/MaterialSelectButton.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/hide/PosePreviewPainter.h"
#include "game/hide/SelectButtonLook.h"
#include "game/hunt/Character.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

// Relay slots of the button's own listeners.
constexpr int kScreenSlot = 0;
constexpr int kHintSlot = 1;

}  // namespace

void MaterialSelectButton::Awake() {
    if (!button) button = gameObject().GetComponentInChildren<QoButton>(true);
    if (QoButton* b = button.get()) b->onClick.AddListener(this, &MaterialSelectButton::SetMaterial);
}

void MaterialSelectButton::Init(Character& character, std::shared_ptr<const CharacterMaterialConfig> matConfig,
                                std::function<void()> onSetMaterial) {
    _character = &character;
    _materialConfig = std::move(matConfig);
    _onSetMaterial.RemoveAll(true, true);
    if (onSetMaterial) _onSetMaterial.AddListener(this, kScreenSlot, [action = std::move(onSetMaterial)] { action(); });
    if (engine::Image* picture = icon.get(); picture && painter && _materialConfig)
        picture->set_sprite(painter->ColourSprite(*_materialConfig));
    SetSelected(false);
}

void MaterialSelectButton::SetMaterial() {
    if (Character* character = _character.get()) character->SetMaterial(_materialConfig);
    // The screen clears the row's markers here; this one is shown after.
    _onSetMaterial.Dispatch();
    SetSelected(true);
}

void MaterialSelectButton::SetSelected(bool isSelected) {
    if (engine::GameObject* marker = selected.get()) marker->SetActive(isSelected);
}

void MaterialSelectButton::SetHintFocus(bool isFocus, int fadeSortingOrder, std::function<void()> onSelected) {
    if (engine::Canvas* own = canvas.get()) {
        own->set_overrideSorting(isFocus);
        if (isFocus) own->set_sortingOrder(fadeSortingOrder + 1);
    }
    if (isFocus && onSelected)
        _onSetMaterial.AddOnceListener(this, kHintSlot, [action = std::move(onSelected)] { action(); });
}

QoButton* MaterialSelectButton::Button() const { return button.get(); }

bool MaterialSelectButton::IsSelected() const {
    const engine::GameObject* marker = selected.get();
    return marker && marker->activeSelf();
}

Prefab MaterialSelectButton::Template(float size, std::shared_ptr<PosePreviewPainter> painter) {
    return Prefab("MaterialSelectButton", [size, painter](engine::Engine& e) -> engine::GameObject& {
        const SelectButtonLook::Parts parts = SelectButtonLook::Build(e, "MaterialSelectButton", size);
        MaterialSelectButton& b = parts.root->AddComponent<MaterialSelectButton>();
        b.canvas = parts.canvas;
        b.button = parts.button;
        b.icon = parts.icon;
        b.selected = parts.selected;
        b.painter = painter;
        return *parts.root;
    });
}

}  // namespace game
