/*
 * Tracks one press on the aim button, begun by a finger or by a scope key, and calls back when it
 * starts and ends. Both sources go through PressAimButton and ReleaseAimButton, and _pressByKey
 * remembers which one began it, so that the other cannot end it by an ordinary release.
 */
#include "game/hunt/AimTouchPad.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UISystem.h"

namespace game {

void AimTouchPad::OnPointerDown(const engine::PointerEvent& event) {
    engine::UITouchPad::OnPointerDown(event);
    if (!_isAimButtonPress && IsPointerOnAimButton() && allowAim) {
        // Marks the press as a finger's, which lets the next pointer release end it.
        _pressByKey = false;
        PressAimButton();
    }
}

void AimTouchPad::OnPointerUp(const engine::PointerEvent* event) {
    engine::UITouchPad::OnPointerUp(event);
    // A finger lifting does not end a press that Space holds; a forced release ends any.
    if (_isAimButtonPress && (!event || !_pressByKey)) ReleaseAimButton();
}

bool AimTouchPad::IsPointerOnAimButton() const {
    const engine::GameObject* button = aimButton.get();
    const engine::UISystem* ui = engine().FindSubsystem<engine::UISystem>();
    if (!button || !ui) return false;
    const engine::Vector2 at = engine().Subsystem<engine::Input>().pointerPosition();
    for (const engine::RaycastResult& hit : ui->RaycastAll(at))
        if (hit.gameObject.get() == button) return true;
    return false;
}

void AimTouchPad::Update() {
    const engine::Input& input = engine().Subsystem<engine::Input>();
    if (_isAimButtonPress) {
        // Only the key that scoped lets go of the scope.
        if (_pressByKey && input.GetKeyUp(_pressKey)) ReleaseAimButton();
        // A held press shuts out the key scan below, so a second key cannot scope again.
        return;
    }
    if (!allowAim) return;
    for (engine::KeyCode key : kScopeKeys) {
        if (!input.GetKeyDown(key)) continue;
        _pressByKey = true;
        _pressKey = key;
        PressAimButton();
        return;
    }
}

void AimTouchPad::PressAimButton() {
    if (engine::GameObject* button = aimButton.get()) button->SetActive(false);
    // Set before the callback, so code called from it already sees IsAimButtonPress() as true. The
    // button stays hidden until ReleaseAimButton shows it again.
    _isAimButtonPress = true;
    if (onAimButtonPointerDown) onAimButtonPointerDown();
}

void AimTouchPad::ReleaseAimButton() {
    if (engine::GameObject* button = aimButton.get()) button->SetActive(true);
    _isAimButtonPress = false;
    _pressByKey = false;
    if (onAimButtonPointerUp) onAimButtonPointerUp();
}

}  // namespace game
