/*
 * Makes a select button that puts the hider in one pose. Layout builds the card and hands its
 * parts to the button, Init supplies the character and the pose, and Apply sets that pose when
 * pressed.
 */
#include "game/hide/PoseSelectButton.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/hide/PosePreviewPainter.h"
#include "game/hide/SelectButtonLook.h"
#include "game/hunt/Character.h"

namespace game {

void PoseSelectButton::Init(Character& character, std::shared_ptr<const CharacterPoseConfig> poseConfig,
                            std::function<void()> onSetPose) {
    _poseConfig = std::move(poseConfig);
    Bind(character, std::move(onSetPose));
    // Without a painter or a pose the icon is left as it was.
    if (engine::Image* picture = icon.get(); picture && painter && _poseConfig)
        picture->set_sprite(painter->PoseSprite(*_poseConfig));
}

void PoseSelectButton::Apply(Character& character) { character.SetPose(_poseConfig); }

Prefab PoseSelectButton::Layout(float size, std::shared_ptr<PosePreviewPainter> painter) {
    // The painter is captured as a shared pointer, so it outlives the caller's copy and each pose
    // picture is drawn once for the buttons sharing it.
    return Prefab("PoseSelectButton", [size, painter](engine::Engine& e) -> engine::GameObject& {
        const SelectButtonLook::Parts parts = SelectButtonLook::Build(e, "PoseSelectButton", size);
        parts.root->AddComponent<PoseSelectButton>().Adopt(parts.canvas, parts.button, parts.icon, parts.selected,
                                                           painter);
        return *parts.root;
    });
}

}  // namespace game
