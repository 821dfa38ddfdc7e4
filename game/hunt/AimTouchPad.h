#pragma once

#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/UITouchPad.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The hunt screen's touchpad: drags turn the view, and a press that begins on
// the aim button scopes; its release fires, wherever the finger lifts. On the
// desktop, holding Space, the right mouse button or the pressed wheel is the
// same press on the aim button.
// Put aimButton under the pad's object so that presses on it reach the pad.
class AimTouchPad : public engine::UITouchPad {
public:
    static constexpr std::array<engine::KeyCode, 3> kScopeKeys{engine::KeyCode::Space, engine::KeyCode::MouseRight,
                                                               engine::KeyCode::MouseMiddle};

    engine::Ref<engine::GameObject> aimButton;
    std::function<void()> onAimButtonPointerDown;
    std::function<void()> onAimButtonPointerUp;
    bool allowAim = true;

    void OnPointerDown(const engine::PointerEvent& event) override;
    // With no event: a forced release (fires when the aim button was held).
    void OnPointerUp(const engine::PointerEvent* event) override;
    // Any UI element under the current pointer position is aimButton.
    bool IsPointerOnAimButton() const;

    bool IsAimButtonPress() const { return _isAimButtonPress; }

protected:
    void Update() override;

private:
    void PressAimButton();
    void ReleaseAimButton();

    bool _isAimButtonPress = false;
    // The press came from a key (Space or a mouse button), not from a finger.
    bool _pressByKey = false;
    engine::KeyCode _pressKey = engine::KeyCode::None;
};

}  // namespace game
