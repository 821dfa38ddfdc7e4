#include "game/hide/PoseSelectButton.h"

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

void PoseSelectButton::Awake() {
    if (!button) button = gameObject().GetComponentInChildren<QoButton>(true);
    if (QoButton* b = button.get()) b->onClick.AddListener(this, &PoseSelectButton::SetPose);
}

void PoseSelectButton::Init(Character& character, std::shared_ptr<const CharacterPoseConfig> poseConfig,
                            std::function<void()> onSetPose) {
    _character = &character;
    _poseConfig = std::move(poseConfig);
    _onSetPose.RemoveAll(true, true);
    if (onSetPose) _onSetPose.AddListener(this, kScreenSlot, [action = std::move(onSetPose)] { action(); });
    if (engine::Image* picture = icon.get(); picture && painter && _poseConfig)
        picture->set_sprite(painter->PoseSprite(*_poseConfig));
    SetSelected(false);
}

void PoseSelectButton::SetPose() {
    if (Character* character = _character.get()) character->SetPose(_poseConfig);
    // The screen clears the row's markers here; this one is shown after.
    _onSetPose.Dispatch();
    SetSelected(true);
}

void PoseSelectButton::SetSelected(bool isSelected) {
    if (engine::GameObject* marker = selected.get()) marker->SetActive(isSelected);
}

void PoseSelectButton::SetHintFocus(bool isFocus, int fadeSortingOrder, std::function<void()> onSelected) {
    if (engine::Canvas* own = canvas.get()) {
        own->set_overrideSorting(isFocus);
        if (isFocus) own->set_sortingOrder(fadeSortingOrder + 1);
    }
    if (isFocus && onSelected)
        _onSetPose.AddOnceListener(this, kHintSlot, [action = std::move(onSelected)] { action(); });
}

QoButton* PoseSelectButton::Button() const { return button.get(); }

bool PoseSelectButton::IsSelected() const {
    const engine::GameObject* marker = selected.get();
    return marker && marker->activeSelf();
}

Prefab PoseSelectButton::Template(float size, std::shared_ptr<PosePreviewPainter> painter) {
    return Prefab("PoseSelectButton", [size, painter](engine::Engine& e) -> engine::GameObject& {
        const SelectButtonLook::Parts parts = SelectButtonLook::Build(e, "PoseSelectButton", size);
        PoseSelectButton& b = parts.root->AddComponent<PoseSelectButton>();
        b.canvas = parts.canvas;
        b.button = parts.button;
        b.icon = parts.icon;
        b.selected = parts.selected;
        b.painter = painter;
        return *parts.root;
    });
}

}  // namespace game
