#pragma once

#include <functional>
#include <memory>

#include "engine/relay/Relay.h"
#include "game/core/Prefab.h"
#include "game/data/CharacterPoseConfig.h"
#include "game/hide/SelectButton.h"

namespace game {

class Character;
class PosePreviewPainter;

// One pose of the select screen: the character strikes it at once.
class PoseSelectButton : public SelectButton {
public:
    // A square card of `size` canvas units with its own canvas; built inactive.
    static Prefab Layout(float size, std::shared_ptr<PosePreviewPainter> painter);

    // Binds the button: drops every listener of its relay, listens with
    // `onSetPose`, shows the pose's picture and hides the marker.
    void Init(Character& character, std::shared_ptr<const CharacterPoseConfig> poseConfig,
              std::function<void()> onSetPose);
    // The click action.
    void SetPose() { Press(); }

    const std::shared_ptr<const CharacterPoseConfig>& PoseConfig() const { return _poseConfig; }
    // Dispatched by every press, after the pose is set.
    engine::Relay<>& OnSetPose() { return Pressed(); }

protected:
    void Apply(Character& character) override;

private:
    std::shared_ptr<const CharacterPoseConfig> _poseConfig;
};

}  // namespace game
