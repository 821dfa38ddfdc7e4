#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteFactory.h"
#include "game/data/TypeSound.h"
#include "game/ui/UiLook.h"

namespace engine {
class Transform;
}

namespace game {

class ButtonAnim;

// The game's button: an engine button with a companion ButtonAnim on the same
// object for its show / press / hide animations and its click sound.
class QoButton : public engine::Button {
public:
    // Found on the same object when not set.
    engine::Ref<ButtonAnim> buttonAnim;

    // Activates the button; plays the show animation unless `instant` (or
    // there is no ButtonAnim), otherwise it stands at alpha 1 and scale 1.
    void Show(bool instant = false);
    // Deactivates the button, at once when `instant` or without a ButtonAnim,
    // else at the end of the hide animation.
    void Hide(bool instant = false);

    // A rounded button with a bold label, a pressed scale and a click sound.
    static QoButton& Create(engine::Transform& parent, const std::string& name, const std::string& label,
                            engine::Vector2 size = {460, 150}, engine::Color color = UiLook::kButton,
                            TypeSound sound = TypeSound::Button);
    // The same without a label, for buttons that carry content of their own.
    static QoButton& CreateBlank(engine::Transform& parent, const std::string& name, engine::Vector2 size,
                                 engine::Color color, TypeSound sound = TypeSound::Button);
    // A round button showing one of the drawn icons (a close cross, a gear...).
    static QoButton& CreateIcon(engine::Transform& parent, const std::string& name, engine::SpriteFactory::Icon icon,
                                float diameter, engine::Color color, TypeSound sound = TypeSound::Button);

protected:
    void Awake() override;

private:
    ButtonAnim* Anim();
};

}  // namespace game
