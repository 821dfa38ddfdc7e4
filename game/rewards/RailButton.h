#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/ui/SpriteFactory.h"

namespace engine {
class AnimatorController;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;

// The round buttons of the main screen's side rail: an icon on a coloured
// disc with a rim, a caption plate under it ("Caption") and a red badge on the
// top-right ("Badge", hidden). With an animator the icon wiggles while the
// bool "Active" is set.
class RailButton {
public:
    RailButton() = delete;

    static constexpr float kDiameter = 160.0f;
    static constexpr int kCaptionSize = 38;
    static constexpr engine::Color kBadge{0.92f, 0.2f, 0.2f};

    struct Parts {
        QoButton* button = nullptr;
        engine::Text* caption = nullptr;
        engine::GameObject* badge = nullptr;
    };

    static Parts Create(engine::Transform& parent, const std::string& name, engine::SpriteFactory::Icon icon,
                        const std::string& caption, engine::Color color);
    // Adds the wiggle animator to the button of `parts`.
    static void AddActiveAnimator(const Parts& parts);
    // Idle and Active states switched by the bool "Active".
    static std::shared_ptr<const engine::AnimatorController> ActiveController();
};

}  // namespace game
