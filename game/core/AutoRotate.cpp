/*
 * Adds speed times frame time to a running angle and writes it to the chosen local axis.
 */
#include "game/core/AutoRotate.h"

#include "engine/core/Engine.h"

namespace game {

void AutoRotate::Update() {
    // Kept here, not read back from the transform, so the turn starts from 0 whatever angle the
    // axis had.
    _newValue += engine().time().deltaTime() * speed;
    engine::Vector3 angles = Transform().localEulerAngles();
    switch (axis) {
        case RotateAxis::X:
            angles.x = _newValue;
            break;
        case RotateAxis::Y:
            angles.y = _newValue;
            break;
        case RotateAxis::Z:
            angles.z = _newValue;
            break;
    }
    Transform().set_localEulerAngles(angles);
}

}  // namespace game
