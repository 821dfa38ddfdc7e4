#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"
#include "game/core/Prefab.h"
#include "game/data/CharacterPoseConfig.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Character;
class PosePreviewPainter;
class QoButton;

// One pose of the select screen: pressing it puts the character in that pose
// at once, tells the screen, then shows the button's selected marker (after
// the screen has cleared the row, so the marker sits on the last press only).
class PoseSelectButton : public engine::Component {
public:
    // The button's own canvas: raised above the tutorial fade when focused.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> selected;
    // Found among the children when not set.
    engine::Ref<QoButton> button;
    // Draws the picture; none leaves the icon as it is.
    std::shared_ptr<PosePreviewPainter> painter;

    // A square card of `size` canvas units with its own canvas; built inactive.
    static Prefab Template(float size, std::shared_ptr<PosePreviewPainter> painter);

    // Binds the button: drops every listener of its relay, listens with
    // `onSetPose`, shows the pose's picture and hides the marker.
    void Init(Character& character, std::shared_ptr<const CharacterPoseConfig> poseConfig,
              std::function<void()> onSetPose);
    // The click action.
    void SetPose();
    void SetSelected(bool isSelected);
    // Raises the button above the tutorial fade (`fadeSortingOrder` + 1) and
    // runs `onSelected` once at its next press; off only drops the raise.
    void SetHintFocus(bool isFocus, int fadeSortingOrder, std::function<void()> onSelected);

    const std::shared_ptr<const CharacterPoseConfig>& PoseConfig() const { return _poseConfig; }
    QoButton* Button() const;
    bool IsSelected() const;
    // Dispatched by every press, after the pose is set.
    engine::Relay<>& OnSetPose() { return _onSetPose; }

protected:
    void Awake() override;

private:
    engine::Ref<Character> _character;
    std::shared_ptr<const CharacterPoseConfig> _poseConfig;
    engine::Relay<> _onSetPose;
};

}  // namespace game
