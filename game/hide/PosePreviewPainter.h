#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/data/HiderBody.h"

namespace engine {
class AnimationClip;
class Sprite;
}  // namespace engine

namespace game {

class CharacterMaterialConfig;
class CharacterPoseConfig;

// The pictures of the hide select screen, drawn in code (the game ships no
// image files): a pose button shows a little hider striking that pose, seen
// from the front and a little from the side; a colour button a swatch of the
// colour. Each picture is drawn once per pose or colour name and shared.
class PosePreviewPainter {
public:
    struct Look {
        int pixels = 256;
        float viewYaw = 35.0f;
        engine::Color figure{0.98f, 0.96f, 0.92f, 1.0f};
        engine::Color shade{0.72f, 0.68f, 0.62f, 1.0f};
    };

    // A bone of the posed figure on the picture plane: a capsule from `a` to
    // `b` (a sphere when they meet), in body units with y up and x to the
    // viewer's right. Higher `depth` lies further from the viewer.
    struct Stroke {
        std::string bone;
        engine::Vector2 a, b;
        float radius = 0.0f;
        float depth = 0.0f;
    };

    PosePreviewPainter();
    PosePreviewPainter(HiderBody body, Look look);

    // The figure in that pose (the clip's rotations at its start); bones the
    // clip does not name stay at rest. Drawn far to near.
    std::vector<Stroke> Project(const engine::AnimationClip& pose) const;

    std::shared_ptr<const engine::Sprite> PoseSprite(const CharacterPoseConfig& pose);
    std::shared_ptr<const engine::Sprite> ColourSprite(const CharacterMaterialConfig& colour);
    // The tutorial's pointing hand, finger up.
    std::shared_ptr<const engine::Sprite> HandSprite();

    int cachedCount() const { return static_cast<int>(_poses.size() + _colours.size() + (_hand ? 1 : 0)); }
    const HiderBody& body() const { return _body; }
    const Look& look() const { return _look; }

private:
    std::shared_ptr<const engine::Sprite> DrawPose(const CharacterPoseConfig& pose) const;
    std::shared_ptr<const engine::Sprite> DrawColour(const engine::Color& colour, const std::string& name) const;

    HiderBody _body;
    Look _look;
    std::map<std::string, std::shared_ptr<const engine::Sprite>> _poses;
    std::map<std::string, std::shared_ptr<const engine::Sprite>> _colours;
    std::shared_ptr<const engine::Sprite> _hand;
};

}  // namespace game
